// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One serial connection to the light. Opening, configuring and writing are
// done at once and bounded; what the light sends is announced as it arrives
// (received), and a line that goes away mid-exchange is announced once
// (lineLost), so nobody waits or polls on the port.
//
// Configuration failures after a successful open are reported through
// configurationRefused(message) with the exact text the user must see; the
// editor shows it in a plain message box (OK only, no icon, title "Kovra"),
// kovra-cli prints it. A port that cannot be opened at all fails silently
// (openPort returns false); lastFailure() then says why, for the command line.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <optional>

#include "protocol/lightexchange.h"

namespace kovra {

class SerialPort final : public QObject {
    Q_OBJECT

public:
    // An answer window for the short commands (the protocol's).
    static constexpr int kReadTotalMs = static_cast<int>(protocol::LightExchange::kShortWindowMs);
    static constexpr int kMaxBytes = 255;

    explicit SerialPort(QObject *parent = nullptr);
    ~SerialPort() override;

    enum class WaitingInput { Drop, Keep };

    // Opens and configures the port; true when it is ready. Every opening
    // starts afresh: no lost line and no failure carried over. Bytes that
    // arrived before the opening are dropped, unless the caller keeps them to
    // look for answers it is still owed. A port that a UUCP lock file in
    // /run/lock or /var/lock gives to a living process is not opened.
    bool openPort(const QString &portName, const QString &settings,
                  WaitingInput waiting = WaitingInput::Drop);
    // Writes up to 255 bytes and waits, bounded by the write time-outs, until
    // they have left; the count written, 0 on failure.
    quint16 writeBytes(const QByteArray &bytes);
    // True when the last write could not leave within its bound: the other
    // end takes no more bytes (a device that does not read).
    bool writeTimedOut() const { return m_writeTimedOut; }
    // Whatever has arrived and not yet been announced, taken now without
    // waiting; bytes the system held are announced through received() first.
    QByteArray takeInput();
    // Releases the connection; harmless when nothing is open.
    void closePort();

    bool isOpen() const { return m_port.isOpen(); }
    // Why the last operation failed ("" when it did not), in the platform's words.
    QString lastFailure() const { return m_lastFailure; }
    // True once the open line went away (unplugged, hung up); reset by openPort.
    bool connectionLost() const { return m_connectionLost; }

    // The configuration message, exactly as the user sees it. (Qt has no
    // device time-outs to refuse: every exchange bounds itself.)
    static QString settingsRefusedMessage(const QString &settings, int errorCode);
    // The process that a UUCP lock file for this device names, if it lives.
    static std::optional<qint64> uucpLockHolder(const QString &devicePath);

    // Whether a process lives, as kill(pid, 0) says: 0 when it does and is
    // ours to signal, otherwise the error (EPERM: it lives, but is another
    // user's; ESRCH: it is gone).
    using ProcessCheck = int (*)(qint64 pid);
    static int signalProcess(qint64 pid);
    // The check every lock is judged with; tests put in one that meets
    // another user's process, which a run as root never does. nullptr puts
    // signalProcess back.
    static void setProcessCheck(ProcessCheck check);

signals:
    void configurationRefused(const QString &message);
    // A port was opened and configured (one per exchange); for diagnostics.
    void portOpened(const QString &portName);
    void received(const QByteArray &bytes);
    void lineLost(const QString &why);
    // Reading failed on a line that is still there (for example another
    // program reads the same port); why, in the system's words.
    void readFailed(const QString &why);

private:
    bool applySettings(const QString &settings);
    void refuseConfiguration(const QString &message);
    bool waitUntilSent();
    void readArrived();
    void portError(QSerialPort::SerialPortError error);
    QString openFailure(const QString &name) const;
    bool lineGone() const;

    QSerialPort m_port;
    QString m_lastFailure;
    QString m_openedPath; // the device's path (Qt's portName() drops "/dev/")
    bool m_connectionLost = false;
    bool m_writeTimedOut = false;
};

// The bytes as a reply text: "-" and the decimal value of each byte, in order.
QString replyText(const QByteArray &bytes);

} // namespace kovra
