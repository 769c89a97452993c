// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ring drawn around another control without touching how that control
// paints: the keyboard's focus frame, or the mark of the tile the pointer
// carries. It sits above its target as a sibling, follows it as it moves
// (a pressed icon, a scrolled strip) and lets every mouse event and drop
// through to what lies under it.

#include <QPointer>
#include <QWidget>

namespace kovra {

class TileHalo final : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        Focus,     // thin white ring with a dark edge: reads on the blues and on white tiles
        Carried,   // broad warm ring: the tile the pointer carries
    };

    // Lives among its target's siblings, so whoever rings with it keeps it
    // in a QPointer: it goes when the target's parent goes.
    explicit TileHalo(Kind kind);
    ~TileHalo() override;

    // Rings target (null: shows nothing).
    void setTarget(QWidget *target);
    QWidget *target() const { return m_target; }

    Kind kind() const { return m_kind; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    bool compact() const;
    int margin() const;

    Kind m_kind;
    QPointer<QWidget> m_target;
};

} // namespace kovra
