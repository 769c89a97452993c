#pragma once
// The one serial connection of the process. Every exchange with the light is
// short: close, open, write one frame, read the reply if one is wanted, close.
// All calls block on the calling (user-interface) thread and are bounded.
//
// Configuration failures after a successful open are reported through
// configurationRefused(message) with the exact text the user must see; the
// editor shows it in a plain message box (OK only, no icon, title "Kovra"),
// kovra-cli prints it. A port that cannot be opened at all fails silently
// (openPort returns false); lastFailure() then says why, for the command line.

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QByteArray>

namespace kovra {

class SerialPort final : public QObject {
    Q_OBJECT

public:
    // A read waits at most this long in all (1 ms for each of 255 bytes, plus 1)...
    static constexpr int kReadTotalMs = 256;
    // ...and ends once the line has been quiet this long after a byte.
    static constexpr int kReadGapMs = 20;
    static constexpr int kMaxBytes = 255;

    explicit SerialPort(QObject *parent = nullptr);
    ~SerialPort() override;

    // Opens and configures the port; true when it is ready. Input that arrived
    // before the open is dropped.
    bool openPort(const QString &portName, const QString &settings);
    // Writes up to 255 bytes and waits until they have left; the count written, 0 on failure.
    quint16 writeBytes(const QByteArray &bytes);
    // What the light has sent, as a reply text such as "-8-10-255-245-9"; "" when nothing came.
    QString readReply();
    // The same, waiting up to totalMs for the first byte (a transfer gives the light longer).
    QString readReply(int totalMs);
    // Releases the connection; harmless when nothing is open.
    void closePort();

    bool isOpen() const { return m_port.isOpen(); }
    // Why the last operation failed ("" when it did not), in the platform's words.
    QString lastFailure() const { return m_lastFailure; }
    // True when the last read ended because the device went away (unplugged, hung up).
    bool connectionLost() const { return m_connectionLost; }

    // The three configuration messages, exactly as the user sees them.
    static QString timeoutsRefusedMessage(const QString &portName, int errorCode);
    static QString settingsRefusedMessage(const QString &settings, int errorCode);

signals:
    void configurationRefused(const QString &message);
    // A port was opened and configured (one per exchange); for diagnostics.
    void portOpened(const QString &portName);

private:
    bool applySettings(const QString &settings);
    void refuseConfiguration(const QString &message);
    QByteArray readBytes(int totalMs);
    void waitUntilSent();

    QSerialPort m_port;
    QString m_lastFailure;
    bool m_connectionLost = false;
};

// The bytes as a reply text: "-" and the decimal value of each byte, in order.
QString replyText(const QByteArray &bytes);

} // namespace kovra
