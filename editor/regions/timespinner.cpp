// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/timespinner.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include "controls/colorvalue.h"
#include "controls/controlfont.h"
#include "controls/twips.h"
#include "controls/spinbutton.h"
#include "model/timelist.h"

namespace kovra {

namespace {

Qt::Alignment toQt(int alignment)
{
    switch (alignment) {
    case TimeSpinner::AlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    case TimeSpinner::AlignCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

TimeSpinner::TimeSpinner(QWidget *parent)
    : TimeSpinner(new SpinButton, tr("on"),
                  PositionRule{&TimeList::settle, [](int position) { return position == TimeList::kBlank; }}, parent)
{
}

TimeSpinner::TimeSpinner(SpinButton *spin, const QString &endWord, PositionRule rule, QWidget *parent)
    : QWidget(parent), m_spin(spin), m_endWord(endWord), m_rule(std::move(rule))
{
    build();
}

void TimeSpinner::build()
{
    m_spin->setParent(this);
    m_spin->setObjectName(QStringLiteral("udVertical"));
    m_spin->setDirection(SpinButton::Vertical);
    m_spin->setMouseInterval(200);
    // An empty list: the position is 0 and the text box stays blank until it changes.
    m_spin->setMax(0);
    m_spin->setMin(0);
    connect(m_spin, &SpinButton::change, this, &TimeSpinner::handleChange);

    setMinimumSize(Twips::toPixelsX(MinimumWidthTwips, this), Twips::toPixelsY(MinimumHeightTwips, this));
    resize(sizeHint());
    layoutInside();
}

QLineEdit *TimeSpinner::textBox() const
{
    // Made on first use: a window of blank steps starts without 24 line edits
    // and without matching their font.
    if (!m_text) {
        auto *self = const_cast<TimeSpinner *>(this);
        QLineEdit *box = new QLineEdit(self);
        box->setObjectName(QStringLiteral("TxtInside"));
        box->setFrame(false);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setFont(namedFont(QStringLiteral("MS PGothic"), 9));
        box->setAlignment(toQt(m_alignment));
        box->setText(m_shown);
        // Disabling the spinner stops input only; its text reads as before.
        QPalette textPalette = box->palette();
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText})
            textPalette.setColor(QPalette::Disabled, role, textPalette.color(QPalette::Active, role));
        box->setPalette(textPalette);
        if (m_textBoxFilter)
            box->installEventFilter(m_textBoxFilter);
        self->m_text = box;
        self->layoutInside();
        if (isVisible())
            box->show();
    }
    return m_text;
}

void TimeSpinner::setTextBoxFilter(QObject *filter)
{
    m_textBoxFilter = filter;
    if (m_text)
        m_text->installEventFilter(filter);
}

void TimeSpinner::showText(const QString &text)
{
    m_shown = text;
    if (m_text || !text.isEmpty())
        textBox()->setText(text);
}

QRect TimeSpinner::textRect() const
{
    const int textWidth = std::max(0, width() - m_spin->width() - 6);
    return {3, 3, textWidth, std::max(0, height() - 6)};
}

QSize TimeSpinner::sizeHint() const
{
    return {Twips::toPixelsX(900, this), Twips::toPixelsY(300, this)};
}

QSize TimeSpinner::minimumSizeHint() const
{
    return {Twips::toPixelsX(MinimumWidthTwips, this), Twips::toPixelsY(MinimumHeightTwips, this)};
}

void TimeSpinner::addItem(const QString &text)
{
    m_items.append(text);
    m_spin->setMax(int(m_items.size()));
}

QString TimeSpinner::text() const { return m_shown; }

void TimeSpinner::setText(const QString &text)
{
    const qsizetype index = m_items.indexOf(text);
    ++m_changeDepth;
    if (index >= 0)
        m_spin->setValue(int(index));
    changeHandling();  // the text is refreshed from the position whether or not it was found
    --m_changeDepth;
    reportPosition();
}

int TimeSpinner::value() const { return m_spin->value().toInt(); }

void TimeSpinner::setValue(int position) { m_spin->setValue(position); }

void TimeSpinner::setAlignment(int alignment)
{
    m_alignment = alignment;
    if (m_text)
        m_text->setAlignment(toQt(alignment));
}

void TimeSpinner::showPosition(int position)
{
    const int n = int(m_items.size());
    if (position >= n)
        showText(m_endWord);
    else if (position >= 0)
        showText(m_items.at(position));
}

void TimeSpinner::changeHandling()
{
    if (m_spin->inUserGesture())
        m_edited = true;
    const int position = value();
    showPosition(position);
    if (m_rule.settle) {
        // Moving on raises a nested change that shows the new position. With
        // a list too short to hold it there is nowhere to move to, and trying
        // again and again would never end.
        const int settled = m_rule.settle(position);
        if (settled != position && FixedDecimal(settled) <= m_spin->max() && FixedDecimal(settled) >= m_spin->min()) {
            m_spin->setValue(settled);
            return;
        }
    }
    if (m_rule.blank && m_rule.blank(position))
        showText(QString());
}

void TimeSpinner::handleChange()
{
    // Runs on every Change of the spin button. The move from 0 to 1 raises a
    // nested Change, so the outcome is reported once, by the outermost call.
    ++m_changeDepth;
    changeHandling();
    --m_changeDepth;
    if (m_changeDepth == 0)
        reportPosition();
}

void TimeSpinner::reportPosition()
{
    const int position = value();
    const bool edited = m_edited;
    m_edited = false;
    if (position == m_lastPosition)
        return;
    m_lastPosition = position;
    emit valueChanged(position);
    if (edited)
        emit valueEdited(position);
}

void TimeSpinner::layoutInside()
{
    // Layout errors are of no consequence: sizes below zero are simply held at zero.
    const QRect text = textRect();
    if (m_text)
        m_text->setGeometry(text);
    m_spin->setGeometry(text.right() + 2, 2, m_spin->width(), std::max(0, height() - 4));
}

void TimeSpinner::resizeEvent(QResizeEvent *event)
{
    const QSize least = minimumSizeHint();
    if (width() < least.width() || height() < least.height()) {
        resize(std::max(width(), least.width()), std::max(height(), least.height()));
        return;
    }
    QWidget::resizeEvent(event);
    layoutInside();
}

void TimeSpinner::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        m_spin->setControlEnabled(isEnabled());
    QWidget::changeEvent(event);
}

void TimeSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorValue(ColorValue::WindowBackground).resolve(palette()));
    // Until the text box is made, its empty white field is drawn here.
    if (!m_text)
        painter.fillRect(textRect(), palette().color(QPalette::Active, QPalette::Base));
}

} // namespace kovra
