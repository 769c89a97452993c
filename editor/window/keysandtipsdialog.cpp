// SPDX-License-Identifier: GPL-3.0-or-later
#include "keysandtipsdialog.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Uses the desktop's own notation (NativeText), so each key reads the same here as beside the menu
// items that carry the shortcut.
QString keys(const QKeySequence &sequence)
{
    return sequence.toString(QKeySequence::NativeText);
}

} // namespace

// Each pair is the key or gesture, then what it does, in the order the table shows them. Keys with
// a QKeySequence go through keys() so that they match the menus. Gestures that are not one key
// stay as translated text.
QList<std::pair<QString, QString>> KeysAndTipsDialog::rows()
{
    // The undo row joins the platform's standard Undo binding with Ctrl+Y, the main window's first
    // Redo shortcut. The print row uses the standard Print binding.
    return {
        {tr("Drag a tile"), tr("from the palette onto a step, a repeat panel or a condition slot")},
        {tr("Click a tile, then click the places"),
         tr("click-to-place: the tile stays carried until Esc, a right-click, a click on the window's background "
            "or on the carried tile")},
        {tr("Tab, Shift+Tab"), tr("from group to group: palette, steps, times, sensor tiles, slots, sliders, "
                                  "switches, icons")},
        {tr("Arrow keys, Home, End"), tr("move inside a group; change a time or a slider")},
        {tr("Space or Enter"),
         tr("pick up the palette tile, or place the carried one; on a repeat end, set its count")},
        {tr("1 to 8 on a step"), tr("put that palette colour there (1 White … 8 Lights off)")},
        {keys(QKeySequence(Qt::Key_Delete)), tr("clear the step, marker or condition")},
        {tr("Shift+F10 or the Menu key"), tr("the popup of the control with the focus")},
        {keys(QKeySequence::Undo) + QStringLiteral(", ") + keys(QKeySequence(Qt::CTRL | Qt::Key_Y)),
         tr("undo, redo")},
        {keys(QKeySequence(Qt::Key_F9)), tr("preview: plays the program on screen, no light needed")},
        {keys(QKeySequence(Qt::Key_F8)) + QStringLiteral(", ") + keys(QKeySequence(Qt::Key_F5)) + QStringLiteral(", ")
             + keys(QKeySequence(Qt::Key_F6)),
         tr("send the program to the light, start it, stop it")},
        {keys(QKeySequence(Qt::CTRL | Qt::Key_O)) + QStringLiteral(", ") + keys(QKeySequence(Qt::CTRL | Qt::Key_S)),
         tr("open, save as")},
        {keys(QKeySequence(Qt::CTRL | Qt::Key_B)) + QStringLiteral(", ") + keys(QKeySequence(Qt::CTRL | Qt::Key_C)),
         tr("show or hide sensor controls B and C")},
        {tr("Drop a .dat file on the window"), tr("opens it; unsaved changes are asked about first")},
        {keys(QKeySequence::Print), tr("in the report window: print")},
    };
}

// Builds the table once, from rows(). The main window shows the dialog with show(), not exec(), so
// it stays beside the editor while the user works.
KeysAndTipsDialog::KeysAndTipsDialog(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKeys"));
    setWindowTitle(tr("Keys and tips"));
    auto *layout = new QVBoxLayout(this);
    m_list = new QTextBrowser(this);
    m_list->setObjectName(QStringLiteral("txtKeys"));
    m_list->setAccessibleName(tr("Keys and tips"));
    // No cell spacing and 4 pixels of padding keep the two columns close together.
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\">");
    // Both cells are HTML-escaped, so a translation holding "<" or "&" shows as text instead of
    // being read as markup. Only the key column is bold.
    for (const auto &[key, what] : rows())
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(key.toHtmlEscaped(), what.toHtmlEscaped());
    html += QStringLiteral("</table>");
    m_list->setHtml(html);
    layout->addWidget(m_list);
    // Close has the reject role, so it hides the dialog without destroying it. The main window
    // keeps the pointer and shows the same dialog again.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 440);
}

// Returns the rendered table without its markup: the same rows in the same order.
QString KeysAndTipsDialog::listText() const
{
    return m_list->toPlainText();
}

} // namespace kovra
