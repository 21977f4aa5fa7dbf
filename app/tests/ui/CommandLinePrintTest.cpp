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

// Starts the built programs as child processes and judges them only by what they leave behind:
// exit code, standard error, standard output and the PDF file. Each test slot calls Run, which
// waits for the child and packs the result into an Outcome; the slot then checks bFinished before
// it trusts the other fields. The slots share one temporary home, so files and settings written by
// one child are still there for the next. initTestCase runs first, and when it fails Qt Test runs
// none of the other slots.
struct Outcome {
    bool bFinished = false;
    int nExitCode = -1;
    QStringList errorLines;
    QString output;  // standard output
};

}  // namespace

class CommandLinePrintTest : public QObject {
    Q_OBJECT
private:
    // Created with the test object, so it exists before the first slot, and removed from disk with
    // it.
    QTemporaryDir m_home;

    // Runs the program with no display and no platform chosen, in a home of
    // its own (its settings and user folders), for at most 60 s.
    Outcome Run(const QStringList& args, const QString& program = KST_KESTRUNE_EXE) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only the child's copy of the environment loses these. An inherited QT_QPA_PLATFORM such
        // as "offscreen" would hide a program that still needs a display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        QDir(m_home.path()).mkpath("runtime");
        // Qt warns on standard error about a runtime folder that others can access. Such a line
        // would break the tests that expect an exact number of error lines or an empty stream.
        QFile::setPermissions(m_home.filePath("runtime"), QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", m_home.filePath("runtime"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setStandardInputFile(QProcess::nullDevice());  // nobody types
        process.start(program, args);
        Outcome outcome;
        // The defaults go back unchanged (not finished, code -1), so a program that cannot be
        // started fails the caller's bFinished check.
        if (!process.waitForStarted(10000)) return outcome;
        outcome.bFinished = process.waitForFinished(60000);
        if (!outcome.bFinished) {
            // The second wait collects the killed child before the QProcess is destroyed; its
            // output is dropped and the code stays -1.
            process.kill();
            process.waitForFinished(5000);
            return outcome;
        }
        // exitCode() means nothing after a crash, so a crash becomes -2, which none of the
        // expected codes 0, 1 and 2 can match.
        outcome.nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        // Skipping empty parts drops the piece after the last line break: "43 text\n" gives one
        // entry, not two.
        outcome.errorLines =
            QString::fromLocal8Bit(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        outcome.output = QString::fromLocal8Bit(process.readAllStandardOutput());
        return outcome;
    }

    static QString Example() {
        return QString(KST_BUILD_DATA_DIR) + "/Engine Files/Small-Block V8 Street.kvr";
    }

    // The line of message `number`, if there is exactly one.
    static QString MessageLine(const Outcome& outcome, int number) {
        QStringList found;
        for (const QString& line : outcome.errorLines) {
            // The space after the number keeps 12 from matching a line that starts with "129 ".
            // Lines without the number are passed over, so other output does not disturb the
            // search.
            if (line.startsWith(QString::number(number) + ' ')) found << line;
        }
        // No match and several matches both give a null string, which then fails the caller's
        // comparison.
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
        QCOMPARE(MessageLine(outcome, 43), "43 Unable to Open the Selected File. The file " +
                                               m_home.filePath("no such engine.kvr") +
                                               " does not exist.");
    }

    void APdfIsWrittenWithoutADisplay() {
        const QString pdf = m_home.filePath("engine.pdf");
        const Outcome outcome = Run({"-pt", Example(), pdf});
        QVERIFY(outcome.bFinished);
        // Shows the child's error lines on failure, which a bare comparison of the codes would
        // not.
        QVERIFY2(outcome.nExitCode == 0, qPrintable(outcome.errorLines.join('\n')));
        // The size of a missing file is 0, so this also proves that the file exists.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        // Exit code and size are already checked by now, so a skip gives up only the look at the
        // text.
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
        // Message 129 also reports a missing default printer, so the printer's name is what tells
        // the two apart.
        const QString line = MessageLine(outcome, 129);
        QVERIFY2(line.contains("No Such Printer 4711"), qPrintable(outcome.errorLines.join('\n')));
    }

    // The usage needs no display and opens no window: asked for, it is the
    // whole text on standard output and status 0; owed to a line that names
    // too little (a print option without its file or printer), it goes to
    // standard error with status 2.
    void UsageWithoutADisplay_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("phrases");
        const QStringList kestrune = {"usage: kestrune", "-pt, --print-to", "exit status"};
        // Values are streamed in the order of the addColumn calls above: program, arguments, exit
        // code, phrases.
        QTest::newRow("kestrune --help")
            << KST_KESTRUNE_EXE << QStringList{"--help"} << 0 << kestrune;
        QTest::newRow("kestrune -pt without printer")
            << KST_KESTRUNE_EXE << QStringList{"-pt", Example()} << 2 << kestrune;
        QTest::newRow("kestrune -p without file")
            << KST_KESTRUNE_EXE << QStringList{"-p"} << 2 << kestrune;
#ifdef KST_KSTRUN_EXE
        const QStringList kstrun = {"usage: kstrun",
                                    "--import-cam FILE",
                                    "--model N",
                                    "1  wave-action model",
                                    "2  filling/emptying model",
                                    "3  HybridSim model",
                                    "4  the wave-action model",
                                    "5  the older wave-action model",
                                    "standard output",
                                    "--report out.html",
                                    "--save out.kvr",
                                    "--time"};
        QTest::newRow("kstrun --help") << KST_KSTRUN_EXE << QStringList{"--help"} << 0 << kstrun;
        QTest::newRow("kstrun wrong option")
            << KST_KSTRUN_EXE << QStringList{"--no-such-option"} << 2 << kstrun;
        QTest::newRow("kstrun --import-cam without file")
            << KST_KSTRUN_EXE << QStringList{"--import-cam"} << 2 << kstrun;
#endif
    }
    void UsageWithoutADisplay() {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QStringList, phrases);
        const Outcome outcome = Run(args, program);
        QVERIFY(outcome.bFinished);
        QCOMPARE(outcome.nExitCode, exitCode);
        // The expected code picks the stream: "-p" alone expects 2, so the usage is sought in the
        // error lines and standard output must be empty.
        const QString usage = exitCode == 0 ? outcome.output : outcome.errorLines.join('\n');
        const QString other = exitCode == 0 ? outcome.errorLines.join('\n') : outcome.output;
        for (const QString& phrase : phrases)
            QVERIFY2(usage.contains(phrase), qPrintable(phrase + " in:\n" + usage));
        QVERIFY2(other.isEmpty(), qPrintable(other));
    }

#ifdef KST_KSTRUN_EXE
    // A refused cam file is one numbered line, as every unattended message.
    void KstrunCamRefusalIsOneNumberedLine() {
        const QString path = m_home.filePath("not a cam.c01");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a cam file\n");
        // Closing writes the buffered text to disk before the child opens the file.
        file.close();
        const Outcome outcome = Run({"--import-cam", path}, KST_KSTRUN_EXE);
        QVERIFY(outcome.bFinished);
        QCOMPARE(outcome.nExitCode, 1);
        // Stricter than MessageLine, which tolerates other lines. It also returns on failure, so
        // front() below is not reached with an empty list.
        QCOMPARE(outcome.errorLines.size(), 1);
        QVERIFY2(outcome.errorLines.front().startsWith(
                     "238 The file specified is not a valid cam file."),
                 qPrintable(outcome.errorLines.front()));
        QVERIFY(outcome.output.isEmpty());
    }
#endif

    void NoDefaultPrinterIsRefused() {
        // With a default printer the child would find one and could really print, so the refusal
        // can be tested only where there is none.
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
        const Outcome outcome = Run({"-p", Example()});
        QVERIFY(outcome.bFinished);
        QCOMPARE(outcome.nExitCode, 1);
        QCOMPARE(MessageLine(outcome, 129),
                 QString("129 Unable to determine System Default Printer"));
    }
};

// Creates the application object for the test process itself; the children get their environment
// from Run.
QTEST_MAIN(CommandLinePrintTest)
#include "CommandLinePrintTest.moc"
