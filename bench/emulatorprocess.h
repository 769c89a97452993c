#pragma once
// The light emulator (kovra-light-emulator) running for the link benchmarks,
// registered in a runtime folder of its own so that only this benchmark's
// discovery finds it. Ends the emulator when destroyed.

#include <QProcess>
#include <QString>

namespace kovra::bench {

class EmulatorProcess final {
public:
    EmulatorProcess(QString program, QString runtimeFolder);
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess &) = delete;
    EmulatorProcess &operator=(const EmulatorProcess &) = delete;

    // Starts it and waits until its line is open and registered; false with *error.
    bool start(QString *error);
    QString ptyPath() const { return m_ptyPath; }
    // The folder its registry link lives in, for an EmulatorRegistry.
    QString registryFolder() const;

private:
    QString m_program;
    QString m_runtimeFolder;
    QProcess m_process;
    QString m_ptyPath;
};

} // namespace kovra::bench
