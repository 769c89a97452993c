// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/dialogs/repeatcountdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "controls/dialogbutton.h"
#include "editor/regions/repeatcountspinner.h"
#include "controls/controlfont.h"
#include "controls/twips.h"
#include "model/repeatcountchoices.h"
#include "model/repeatmarker.h"

namespace kovra {

namespace {

} // namespace

// The incoming text stays the answer until a button changes it, so closing by the close box
// returns it unchanged.
RepeatCountDialog::RepeatCountDialog(const QString &cycleText, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_cycleText(cycleText)
{
    setModal(true);
    setFont(namedFont(QStringLiteral("Arial Narrow"), 8.25));
    // Room for the buttons' lower edge (1785 twips) and a margin below them.
    setFixedSize(Twips::size(3825, 1980));

    m_cycleUpDown1 = new RepeatCountSpinner(this);
    m_cycleUpDown1->setObjectName(QStringLiteral("CycleUpDown1"));
    m_cycleUpDown1->setGeometry(Twips::rect(1050, 585, 1845, 375));

    m_btnOK = new DialogButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setFont(namedFont(QStringLiteral("Verdana"), 8.25));
    m_btnOK->setGeometry(Twips::rect(750, 1410, 1020, 375));
    m_btnOK->setDefault(true);

    // The caption is left empty here and set by load, together with the window title.
    m_btnCancel = new DialogButton(QString(), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setFont(namedFont(QStringLiteral("Verdana"), 9));
    m_btnCancel->setGeometry(Twips::rect(2070, 1410, 1020, 375));

    // The answer is stored before accept, so a caller reading cycleText after exec sees the chosen
    // count.
    connect(m_btnOK, &DialogButton::clicked, this, [this] {
        m_cycleText = chosenText();
        accept();
    });
    // An empty answer is what tells Cancel apart from the close box, which leaves the incoming
    // text.
    connect(m_btnCancel, &DialogButton::clicked, this, [this] {
        m_cycleText.clear();
        reject();
    });

    // load fills the spinner and sets the Cancel caption, so it must follow their creation.
    load();
    // Only the children that exist at this point are watched, so Enter and Esc reach eventFilter
    // from whichever of them has focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // Any move of focus repaints the dialog, so the spinner's focus mark appears or goes away.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

bool RepeatCountDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is ignored so the keypad's Enter counts; with Shift, Ctrl or Alt
        // held the key passes on untouched.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // A focused button answers Enter itself (Cancel cancels).
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !qobject_cast<QAbstractButton *>(watched)) {
            m_btnOK->click();
            return true;
        }
        if (plain && key->key() == Qt::Key_Escape) {
            reject();   // as the close box: the marker keeps its count
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RepeatCountDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    const QWidget *focused = QApplication::focusWidget();
    // The mark is drawn only while focus is on the spinner or on one of its inner widgets.
    if (!focused || (focused != m_cycleUpDown1 && !m_cycleUpDown1->isAncestorOf(focused)))
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x1b, 0x2d, 0x5a), 2, Qt::DotLine));
    // A 2-pixel dotted frame, 3 pixels outside the spinner on every side.
    painter.drawRect(QRectF(m_cycleUpDown1->geometry()).adjusted(-3, -3, 3, 3));
}

void RepeatCountDialog::load()
{
    setWindowTitle(tr("Cycle setting"));
    m_btnCancel->setCaption(tr("Cancel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(246, 219, 229));
    setPalette(pal);

    m_cycleUpDown1->setAlignment(RepeatCountSpinner::AlignCenter);
    // The spinner shows the last choice's word in the window's language; the
    // marker keeps the program's own word (see chosenText).
    const std::vector<std::string> choices = RepeatCountChoices::texts();
    // Every choice but the last is added as its own text; the last is replaced by the translated
    // word below.
    for (std::size_t i = 0; i + 1 < choices.size(); ++i)
        m_cycleUpDown1->addItem(QString::fromStdString(choices[i]));
    m_cycleUpDown1->addItem(tr("Continuous"));
    const bool continuous = m_cycleText == QString::fromStdString(RepeatMarker::kContinuousText);
    // An empty marker text starts the spinner at 1, and the program's continuous word is shown in
    // its translated form.
    m_cycleUpDown1->setText(m_cycleText.isEmpty() ? QStringLiteral("1")
                            : continuous          ? tr("Continuous")
                                                  : m_cycleText);
}

QString RepeatCountDialog::chosenText() const
{
    // Every position from the last entry on reads "Continuous", whatever
    // word the window shows for it.
    if (m_cycleUpDown1->value() >= RepeatCountChoices::kMostCycles)
        return QString::fromStdString(RepeatCountChoices::textAt(m_cycleUpDown1->value()));
    // Below that position the spinner's text is the count itself.
    return m_cycleUpDown1->text();
}

} // namespace kovra
