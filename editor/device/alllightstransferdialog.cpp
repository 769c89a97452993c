// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/device/alllightstransferdialog.h"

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

// The width of each row's progress bar in pixels, and also the minimum width of the grid's bar
// column.
constexpr int kBarWidth = 150;

} // namespace

// The frame and settings are kept as members so every row's worker sends the same bytes; the hooks
// are held by reference and must outlive the dialog.
AllLightsTransferDialog::AllLightsTransferDialog(const QList<SerialDeviceRecord> &lights, const QByteArray &programFrame,
                                                 const QString &settings, QWidget *owner,
                                                 DesktopHooks &hooks)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_frame(programFrame)
    , m_settings(settings)
    , m_hooks(hooks)
    , m_exit(new DialogButton(tr("Exit"), this))
    , m_table(new QWidget)
    , m_scroll(new QScrollArea)
    , m_summary(new QLabel)
{
    setObjectName(QStringLiteral("frmSendtoAll"));
    setWindowTitle(tr("Data transfer to all lights"));
    setModal(true);
    // The grid belongs to m_table, and addRow reaches it again through m_table->layout(), so it
    // has to exist before the first row is added.
    auto *grid = new QGridLayout(m_table);
    grid->setColumnMinimumWidth(1, kBarWidth);
    // Natural port order, whatever order they were handed in.
    QList<SerialDeviceRecord> sorted = lights;
    // stable_sort keeps the handed-in order for ports that compare equal.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SerialDeviceRecord &a, const SerialDeviceRecord &b) {
        return naturalPortLess(displayPortName(a.portText), displayPortName(b.portText));
    });
    for (const SerialDeviceRecord &light : sorted)
        addRow(light);

    QScrollArea *scroll = m_scroll;
    scroll->setWidget(m_table);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The transfer window's pale yellow shows through, as on the one-light window.
    scroll->viewport()->setAutoFillBackground(false);
    m_table->setAutoFillBackground(false);
    // The average row height comes from the table's size hint, with the row count clamped to 1 so
    // an empty list does not divide by zero.
    const int rowHeight = m_table->sizeHint().height() / std::max<qsizetype>(1, m_rows.size());
    // There is room for the table's width plus 20 pixels and for at most kVisibleRows rows: 30
    // rows of 25 pixels give min(750, 500) + 4 = 504, and the rest scroll.
    scroll->setMinimumSize(m_table->sizeHint().width() + 20,
                           std::min(m_table->sizeHint().height(), rowHeight * kVisibleRows) + 4);
    m_summary->setFont(TransferDialog::labelFont());
    m_summary->setObjectName(QStringLiteral("lblSummary"));

    m_exit->setFont(namedFont(QStringLiteral("Verdana"), 9));
    // Exit stays disabled until checkAllDone finds a verdict on every row.
    m_exit->setEnabled(false);
    m_exit->setFixedSize(100, 29);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(m_summary);
    layout->addWidget(m_exit, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each tick adds one percent, so a bar takes 100 ticks of 10 ms, one second, to fill.
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &AllLightsTransferDialog::tick);
}

AllLightsTransferDialog::~AllLightsTransferDialog() = default;

void AllLightsTransferDialog::addRow(const SerialDeviceRecord &light)
{
    // Rows are held on the heap so the Row pointer that the lambdas below capture stays valid as
    // m_rows grows.
    auto row = std::make_unique<Row>();
    row->port = light.portText;
    row->deviceName = light.deviceName;
    row->worker = std::make_unique<LinkWorker>();
    auto *grid = static_cast<QGridLayout *>(m_table->layout());
    const int line = static_cast<int>(m_rows.size());
    auto *name = new QLabel(rowLabel(*row));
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
    // The column is wide enough for "100%", so it does not widen as the percentage grows.
    row->percent->setMinimumWidth(row->percent->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    // Room for the longest of the status words in the language shown.
    int statusWidth = std::max(row->status->fontMetrics().horizontalAdvance(tr("Transferring...")),
                               row->status->fontMetrics().horizontalAdvance(TransferDialog::waitingText()));
    // The status column is sized for the widest text it can ever show, every outcome's wording
    // included, so the grid does not reflow as verdicts arrive.
    for (const LinkOutcome outcome : {LinkOutcome::Accepted, LinkOutcome::Refused, LinkOutcome::NoAnswer,
                                      LinkOutcome::Garbled, LinkOutcome::ConnectionLost,
                                      LinkOutcome::PortUnavailable, LinkOutcome::WriteFailed, LinkOutcome::ReadFailed})
        statusWidth = std::max(statusWidth, row->status->fontMetrics().horizontalAdvance(transferStatusText(outcome)));
    for (const LinkOutcome outcome : {LinkOutcome::Accepted, LinkOutcome::Refused}) {
        // Accepted and Refused results built with these extra fields word their status
        // differently, so those texts are measured as well.
        const ExchangeResult late{outcome, QString(), QString(), true, 2900};
        statusWidth = std::max(statusWidth, row->status->fontMetrics().horizontalAdvance(transferStatusText(late)));
    }
    row->status->setMinimumWidth(statusWidth + 8);
    grid->addWidget(name, line, 0);
    grid->addWidget(row->bar, line, 1);
    grid->addWidget(row->percent, line, 2);
    grid->addWidget(row->status, line, 3);

    Row *raw = row.get();
    // A signal whose id is not the row's current exchange is ignored.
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

QString AllLightsTransferDialog::rowName(int row) const
{
    return rowLabel(*m_rows.at(row));
}

// Gives the port alone when no device name is known, otherwise the port, two spaces and the name.
QString AllLightsTransferDialog::rowLabel(const Row &row)
{
    const QString port = displayPortName(row.port);
    return row.deviceName.isEmpty() ? port : port + QStringLiteral("  ") + row.deviceName;
}

QString AllLightsTransferDialog::statusText(int row) const
{
    return m_rows.at(row)->status->text();
}

QString AllLightsTransferDialog::percentText(int row) const
{
    return m_rows.at(row)->percent->text();
}

QString AllLightsTransferDialog::summaryText() const
{
    return m_summary->text();
}

int AllLightsTransferDialog::rowsShown() const
{
    if (m_rows.empty())
        return 0;
    // Rows are taken to be of equal height: the table's height is divided by the row count, and
    // the number of such rows that fit in the viewport is capped at the row count; a zero height
    // gives 0.
    const int rowHeight = m_table->height() / static_cast<int>(m_rows.size());
    return rowHeight > 0 ? std::min<int>(static_cast<int>(m_rows.size()), m_scroll->viewport()->height() / rowHeight)
                         : 0;
}

int AllLightsTransferDialog::barValue(int row) const
{
    return m_rows.at(row)->bar->value();
}

// Every row's request goes out before any answer is handled. checkAllDone runs at the end, so an
// empty list enables Exit and shows "0 of 0" at once.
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
    // A bar only starts once its worker reports the program written; the shared timer starts with
    // the first such row.
    row.running = true;
    if (!m_timer.isActive())
        m_timer.start();
}

void AllLightsTransferDialog::finished(Row &row, const ExchangeResult &result)
{
    // An id of 0 marks the exchange as over, so done() does not abort it.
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
        // At 100 the verdict shows if a result is held; if not, the waiting text shows until
        // finished arrives.
        if (row->bar->value() == 100 && row->result)
            showVerdict(*row);
        else if (row->bar->value() == 100)
            row->status->setText(TransferDialog::waitingText());
        // The timer stops once no running bar is below 100, even while results are still awaited;
        // finished shows those.
        anyRunning = anyRunning || row->bar->value() < 100;
    }
    if (!anyRunning)
        m_timer.stop();
}

void AllLightsTransferDialog::showVerdict(Row &row)
{
    // allDone counts verdictShown rather than result, so a result held back by an unfilled bar
    // does not count yet.
    row.verdictShown = true;
    // Only a light that took the program is done; any other keeps no "100%".
    row.percent->setText(row.result->accepted() ? QStringLiteral("100%") : QString());
    row.status->setText(transferStatusText(*row.result));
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
    const auto accepted = std::count_if(m_rows.begin(), m_rows.end(),
                                        [](const auto &row) { return row->result && row->result->accepted(); });
    // The count is of accepted results only, and the beep sounds only if at least one light took
    // the program.
    m_summary->setText(tr("%1 of %2 lights took the program").arg(accepted).arg(m_rows.size()));
    if (accepted > 0)
        m_hooks.beep();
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
        // Every unanswered exchange is aborted and every id is cleared, so later worker signals
        // match no row.
        if (row->id != 0)
            row->worker->abort(row->id);
        row->id = 0;
    }
    m_timer.stop();
    QDialog::done(result);
}

} // namespace kovra
