// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Data transfer to all lights": the program goes to every attached light at
// once, each on a link worker of its own. One row per light, in natural port
// order, shows its port and device name, the transfer window's one-second bar
// and, once the bar is full, that light's own verdict in the transfer
// window's words; a light that did not take the program never shows 100%.
// Up to 20 rows show at once (more scroll), and a summary line ends the
// window once every light has answered: "18 of 20 lights took the program".

#include <QDialog>
#include <QList>
#include <QTimer>
#include <memory>
#include <optional>

#include "controls/desktophooks.h"
#include "link/linkoutcome.h"
#include "link/portdiscovery.h"

class QLabel;
class QScrollArea;

namespace kovra {

class DialogButton;
class LinkWorker;
class ProgressBar;

class AllLightsTransferDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTickMs = 10;
    static constexpr int kVisibleRows = 20;

    AllLightsTransferDialog(const QList<SerialDeviceRecord> &lights, const QByteArray &programFrame,
                            const QString &settings, QWidget *owner = nullptr,
                            DesktopHooks &hooks = DesktopHooks::system());
    ~AllLightsTransferDialog() override;

    // Asks every light at once.
    void start();
    // One step of every running bar (tests call it instead of waiting).
    void tick();

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    QString portText(int row) const;
    // What the row names: the port and the device's name.
    QString rowName(int row) const;
    QString statusText(int row) const;
    QString percentText(int row) const;
    int barValue(int row) const;
    // "" until every light has answered.
    QString summaryText() const;
    // How many rows show without scrolling.
    int rowsShown() const;
    // Every light's verdict is on show.
    bool allDone() const;
    DialogButton *closeButton() const { return m_exit; }
    QTimer &timer() { return m_timer; }

signals:
    void exchangeFailed(const QString &description);

protected:
    void done(int result) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row {
        QString port;
        QString deviceName;
        std::unique_ptr<LinkWorker> worker;
        int id = 0;
        bool running = false;
        std::optional<ExchangeResult> result;
        bool verdictShown = false;
        ProgressBar *bar = nullptr;
        QLabel *percent = nullptr;
        QLabel *status = nullptr;
    };
    void addRow(const SerialDeviceRecord &light);
    static QString rowLabel(const Row &row);
    void programWritten(Row &row);
    void finished(Row &row, const ExchangeResult &result);
    void showVerdict(Row &row);
    void checkAllDone();

    QByteArray m_frame;
    QString m_settings;
    DesktopHooks &m_hooks;
    std::vector<std::unique_ptr<Row>> m_rows;
    QTimer m_timer;
    DialogButton *m_exit;
    QWidget *m_table;
    QScrollArea *m_scroll;
    QLabel *m_summary;
};

} // namespace kovra
