// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PicReport: the strip at the bottom right with the report icon, which opens
// the report window.

#include <QWidget>

class QLabel;

namespace kovra {

class PressIcon;

class ReportStrip final : public QWidget {
    Q_OBJECT
public:
    explicit ReportStrip(QWidget *parent = nullptr);

    PressIcon *reportIcon() const { return m_reportIcon; }
    QLabel *reportLabel() const { return m_label1; }

signals:
    void reportClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PressIcon *m_reportIcon = nullptr;
    QLabel *m_label1 = nullptr;
};

} // namespace kovra
