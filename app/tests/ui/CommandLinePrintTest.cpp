// Printing from the command line is a batch job: the program is run as a
// process here, without a display, and must never wait for a person. Each
// failure is one line "number text" on standard error and exit code 1;
// printing into a PDF file needs no display at all.

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/ui/KestApp.h"

namespace {

struct Outcome {
    bool bFinished = false;
    int nExitCode = -1;
    QStringList errorLines;
};

}  // namespace

class CommandLinePrintTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;

    // Runs the program with no display and no platform chosen, in a home of
    // its own (its settings and user folders), for at most 60 s.
    Outcome Run(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        QDir(m_home.path()).mkpath("runtime");
        QFile::setPermissions(m_home.filePath("runtime"), QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", m_home.filePath("runtime"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setStandardInputFile(QProcess::nullDevice());  // nobody types
        process.start(KST_KESTRUNE_EXE, args);
        Outcome outcome;
        if (!process.waitForStarted(10000)) return outcome;
        outcome.bFinished = process.waitForFinished(60000);
        if (!outcome.bFinished) {
            process.kill();
            process.waitForFinished(5000);
            return outcome;
        }
        outcome.nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        outcome.errorLines =
            QString::fromLocal8Bit(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        return outcome;
    }

    static QString Example() {
        return QString(KST_BUILD_DATA_DIR) + "/Engine Files/Small-Block V8 Street.kvr";
    }

    // The line of message `number`, if there is exactly one.
    static QString MessageLine(const Outcome& outcome, int number) {
        QStringList found;
        for (const QString& line : outcome.errorLines) {
            if (line.startsWith(QString::number(number) + ' ')) found << line;
        }
        return found.size() == 1 ? found.front() : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        QVERIFY(QFile::exists(KST_KESTRUNE_EXE));
        QVERIFY(QFile::exists(Example()));
    }

    void AMissingFileIsOneLineAndExitCodeOne() {
        const Outcome outcome = Run({"-p", m_home.filePath("no such engine.kvr")});
        QVERIFY(outcome.bFinished);
        QCOMPARE(outcome.nExitCode, 1);
        QCOMPARE(MessageLine(outcome, 43), QString("43 Unable to Open the Selected File"));
    }

    void APdfIsWrittenWithoutADisplay() {
        const QString pdf = m_home.filePath("engine.pdf");
        const Outcome outcome = Run({"-pt", Example(), pdf});
        QVERIFY(outcome.bFinished);
        QVERIFY2(outcome.nExitCode == 0, qPrintable(outcome.errorLines.join('\n')));
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        if (!text.waitForFinished(20000)) QSKIP("pdftotext is not installed");
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(content.contains("Small-Block V8 Street.kvr"));
        QVERIFY(content.contains("Kestrune"));
    }

    void AMissingOutputFolderIsRefused() {
        const QString pdf = m_home.filePath("no such folder/engine.pdf");
        const Outcome outcome = Run({"-pt", Example(), pdf});
        QVERIFY(outcome.bFinished);
        QCOMPARE(outcome.nExitCode, 1);
        const QString line = MessageLine(outcome, 44);
        QVERIFY2(line.startsWith("44 Unable to Write to the Selected File"),
                 qPrintable(outcome.errorLines.join('\n')));
        QVERIFY(line.contains(m_home.filePath("no such folder")));
        QVERIFY(!QFile::exists(pdf));
    }

    void AnUnknownPrinterIsRefused() {
        const Outcome outcome = Run({"-pt", Example(), "No Such Printer 4711"});
        QVERIFY(outcome.bFinished);
        QCOMPARE(outcome.nExitCode, 1);
        const QString line = MessageLine(outcome, 129);
        QVERIFY2(line.contains("No Such Printer 4711"), qPrintable(outcome.errorLines.join('\n')));
    }

    void NoDefaultPrinterIsRefused() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
        const Outcome outcome = Run({"-p", Example()});
        QVERIFY(outcome.bFinished);
        QCOMPARE(outcome.nExitCode, 1);
        QCOMPARE(MessageLine(outcome, 129),
                 QString("129 Unable to determine System Default Printer"));
    }
};

QTEST_MAIN(CommandLinePrintTest)
#include "CommandLinePrintTest.moc"
