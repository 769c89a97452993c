// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help > Keys and tips: a small window listing what is not visible on the
// main window: the keys, click-to-place, undo, the preview and dropping
// files. It stays open beside the editor while a pupil tries things out.

#include <QDialog>

class QTextBrowser;

namespace kovra {

class KeysAndTipsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit KeysAndTipsDialog(QWidget *owner = nullptr);

    // The list as plain text (what a screen reader reads).
    QString listText() const;
    // The rows: the key or gesture, and what it does.
    static QList<std::pair<QString, QString>> rows();

private:
    QTextBrowser *m_list = nullptr;
};

} // namespace kovra
