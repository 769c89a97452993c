// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/tilehalo.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace kovra {

namespace {

// The carried ring hugs the tile; the focus frame lies just outside it, so
// a tile that is both carried and focused shows both.
constexpr int kCarriedMargin = 3;
constexpr int kFocusMargin = 6;
// Around a small control (a marker panel beside its column number) the frame
// keeps closer.
constexpr int kCompactFocusMargin = 4;
constexpr int kCompactBelow = 32;

const QColor kFocusLight(255, 255, 255);
const QColor kFocusDark(8, 28, 66);
const QColor kCarried(255, 204, 51);

} // namespace

TileHalo::TileHalo(Kind kind) : m_kind(kind)
{
    setObjectName(kind == Kind::Focus ? QStringLiteral("focusFrame") : QStringLiteral("carriedMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

TileHalo::~TileHalo()
{
    if (m_target)
        m_target->removeEventFilter(this);
}

bool TileHalo::compact() const
{
    return m_target && std::min(m_target->width(), m_target->height()) < kCompactBelow;
}

int TileHalo::margin() const
{
    if (m_kind == Kind::Carried)
        return kCarriedMargin;
    return compact() ? kCompactFocusMargin : kFocusMargin;
}

void TileHalo::setTarget(QWidget *target)
{
    if (m_target == target) {
        follow();
        return;
    }
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (m_target) {
        m_target->installEventFilter(this);
        if (parentWidget() != m_target->parentWidget())
            setParent(m_target->parentWidget());
    }
    follow();
}

void TileHalo::follow()
{
    if (!m_target || !m_target->parentWidget() || m_target->isHidden()) {
        hide();
        return;
    }
    const int m = margin();
    setGeometry(m_target->geometry().adjusted(-m, -m, m, m));
    // Above the target and above whatever was raised since.
    raise();
    show();
    update();
}

bool TileHalo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TileHalo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QRectF box = QRectF(rect());
    if (m_kind == Kind::Focus) {
        // White between two dark lines: it stands out on the blues, on the
        // white tiles and on the pale time boxes alike.
        const double outer = compact() ? 1 : 2;
        p.setPen(QPen(kFocusDark, outer));
        p.drawRoundedRect(box.adjusted(outer / 2, outer / 2, -outer / 2, -outer / 2), 8, 8);
        p.setPen(QPen(kFocusLight, 2));
        p.drawRoundedRect(box.adjusted(outer + 1, outer + 1, -outer - 1, -outer - 1), 6, 6);
        p.setPen(QPen(kFocusDark, 1));
        p.drawRoundedRect(box.adjusted(outer + 2.5, outer + 2.5, -outer - 2.5, -outer - 2.5), 5, 5);
    } else {
        const QRectF ring = box.adjusted(1.5, 1.5, -1.5, -1.5);
        QColor glow = kCarried;
        glow.setAlpha(110);
        p.setPen(QPen(glow, 3));
        p.drawRoundedRect(ring, 6, 6);
        p.setPen(QPen(kCarried, 2));
        p.drawRoundedRect(ring.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}

} // namespace kovra
