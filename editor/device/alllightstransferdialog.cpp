// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/device/alllightstransferdialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/controlfont.h"
#include "controls/dialogbutton.h"
#include "controls/progressbar.h"
#include "editor/device/transferdialog.h"
#include "link/linkworker.h"
#include "link/portdiscovery.h"

namespace kovra {

namespace {

constexpr int kBarWidth = 150;
constexpr int kVisibleRows = 10;

} // namespace

AllLightsTransferDialog::AllLightsTransferDialog(const QStringList &ports, const QByteArray &programFrame,
                                                 const QString &settings, QWidget *owner,
                                                 std::function<void()> beep)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_frame(programFrame)
    , m_settings(settings)
    , m_beep(beep ? std::move(beep) : [] { QApplication::beep(); })
    , m_exit(new DialogButton(tr("Exit"), this))
    , m_table(new QWidget)
{
    setObjectName(QStringLiteral("frmSendtoAll"));
    setWindowTitle(tr("Data transfer to all lights"));
    setModal(true);
    auto *grid = new QGridLayout(m_table);
    grid->setColumnMinimumWidth(1, kBarWidth);
    for (const QString &port : ports)
        addRow(port);

    auto *scroll = new QScrollArea;
    scroll->setWidget(m_table);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The transfer window's pale yellow shows through, as on the one-light window.
    scroll->viewport()->setAutoFillBackground(false);
    m_table->setAutoFillBackground(false);
    const int rowHeight = m_table->sizeHint().height() / std::max<qsizetype>(1, m_rows.size());
    scroll->setMinimumSize(m_table->sizeHint().width() + 20,
                           std::min(m_table->sizeHint().height(), rowHeight * kVisibleRows) + 4);

    m_exit->setFont(namedFont(QStringLiteral("Verdana"), 9));
    m_exit->setEnabled(false);
    m_exit->setFixedSize(100, 29);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(m_exit, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &AllLightsTransferDialog::tick);
}

AllLightsTransferDialog::~AllLightsTransferDialog() = default;

void AllLightsTransferDialog::addRow(const QString &port)
{
    auto row = std::make_unique<Row>();
    row->port = port;
    row->worker = std::make_unique<LinkWorker>();
    auto *grid = static_cast<QGridLayout *>(m_table->layout());
    const int line = static_cast<int>(m_rows.size());
    auto *name = new QLabel(displayPortName(port));
    row->bar = new ProgressBar;
    row->bar->setBackColor(16777215);
    row->bar->setFillColor(16750899);
    row->bar->setMax(100);
    row->bar->setFixedSize(kBarWidth, 19);
    row->percent = new QLabel;
    row->status = new QLabel;
    for (QLabel *label : {name, row->percent, row->status})
        label->setFont(TransferDialog::labelFont());
    row->percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->percent->setMinimumWidth(row->percent->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    // Room for the longest of the status words in the language shown.
    int statusWidth = row->status->fontMetrics().horizontalAdvance(tr("Transferring..."));
    for (const LinkOutcome outcome : {LinkOutcome::Accepted, LinkOutcome::Refused, LinkOutcome::NoAnswer,
                                      LinkOutcome::Garbled, LinkOutcome::ConnectionLost,
                                      LinkOutcome::PortUnavailable, LinkOutcome::WriteFailed})
        statusWidth = std::max(statusWidth, row->status->fontMetrics().horizontalAdvance(transferStatusText(outcome)));
    row->status->setMinimumWidth(statusWidth + 8);
    grid->addWidget(name, line, 0);
    grid->addWidget(row->bar, line, 1);
    grid->addWidget(row->percent, line, 2);
    grid->addWidget(row->status, line, 3);

    Row *raw = row.get();
    connect(raw->worker.get(), &LinkWorker::programWritten, this, [this, raw](int id) {
        if (id == raw->id)
            programWritten(*raw);
    });
    connect(raw->worker.get(), &LinkWorker::finished, this, [this, raw](int id, const ExchangeResult &result) {
        if (id == raw->id)
            finished(*raw, result);
    });
    connect(raw->worker.get(), &LinkWorker::exchangeFailed, this, &AllLightsTransferDialog::exchangeFailed);
    m_rows.push_back(std::move(row));
}

QString AllLightsTransferDialog::portText(int row) const
{
    return displayPortName(m_rows.at(row)->port);
}

QString AllLightsTransferDialog::statusText(int row) const
{
    return m_rows.at(row)->status->text();
}

int AllLightsTransferDialog::barValue(int row) const
{
    return m_rows.at(row)->bar->value();
}

void AllLightsTransferDialog::start()
{
    for (auto &row : m_rows) {
        row->status->setText(tr("Transferring..."));
        row->id = row->worker->request(ExchangeKind::Transfer, row->port, m_settings, m_frame);
    }
    checkAllDone();
}

void AllLightsTransferDialog::programWritten(Row &row)
{
    row.running = true;
    if (!m_timer.isActive())
        m_timer.start();
}

void AllLightsTransferDialog::finished(Row &row, const ExchangeResult &result)
{
    row.id = 0;
    row.result = result;
    // A light whose frame never went out has no bar to fill.
    if (!row.running && row.bar->value() == 0)
        row.bar->setValue(100);
    if (row.bar->value() == 100)
        showVerdict(row);
}

void AllLightsTransferDialog::tick()
{
    bool anyRunning = false;
    for (auto &row : m_rows) {
        if (!row->running || row->bar->value() == 100)
            continue;
        row->bar->setValue(row->bar->value() + 1);
        row->percent->setText(QString::number(row->bar->value()) + QLatin1Char('%'));
        if (row->bar->value() == 100 && row->result)
            showVerdict(*row);
        anyRunning = anyRunning || row->bar->value() < 100;
    }
    if (!anyRunning)
        m_timer.stop();
}

void AllLightsTransferDialog::showVerdict(Row &row)
{
    row.verdictShown = true;
    if (row.running)
        row.percent->setText(QStringLiteral("100%"));
    row.status->setText(transferStatusText(row.result->outcome));
    checkAllDone();
}

bool AllLightsTransferDialog::allDone() const
{
    return std::all_of(m_rows.begin(), m_rows.end(), [](const auto &row) { return row->verdictShown; });
}

void AllLightsTransferDialog::checkAllDone()
{
    if (!allDone())
        return;
    m_exit->setEnabled(true);
    const bool anyAccepted = std::any_of(m_rows.begin(), m_rows.end(),
                                         [](const auto &row) { return row->result && row->result->accepted(); });
    if (anyAccepted)
        m_beep();
}

void AllLightsTransferDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TransferDialog::paintBackground(painter, rect());
}

void AllLightsTransferDialog::done(int result)
{
    // Closed before every light answered: stop waiting for the rest.
    for (auto &row : m_rows) {
        if (row->id != 0)
            row->worker->abort(row->id);
        row->id = 0;
    }
    m_timer.stop();
    QDialog::done(result);
}

} // namespace kovra
