#pragma once
// What the command line asks of start-up: nothing (a new document), a file
// to open, a file to print on the default printer, or a file to print on a
// named printer (a name ending in ".pdf" is a PDF file to write); or the
// usage, asked for (--help) or because the line names too little to act on
// (a print option without its file, a print-to without its printer).
// Arguments: [file]; -p / --print / /p and a file; -pt / --print-to / /pt,
// a file and a printer; -h / --help.

#include <QString>
#include <QStringList>

namespace kst {

struct CCommandLineInfo {
    enum Command { FileNew, FileOpen, FilePrint, FilePrintTo, ShowUsage, BadUsage };
    Command m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;  // FilePrintTo only
    QStringList m_unknown;     // options we do not know (shown nowhere, kept for the caller)

    bool IsPrint() const { return m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo; }
    // Work that ends without a window: printing, or the usage.
    bool IsBatch() const {
        return IsPrint() || m_nShellCommand == ShowUsage || m_nShellCommand == BadUsage;
    }

    // `args` without the program name. The toolkit's own options and their
    // values (-platform offscreen, -style Fusion ...) are passed over, so the
    // line can be read before the toolkit takes them out.
    static CCommandLineInfo Parse(const QStringList& args);

    // The whole usage: every option, what printing does, where messages go.
    static const char* Usage();
    // For ShowUsage and BadUsage: prints the usage, on standard output when
    // it was asked for and on standard error otherwise, and returns the exit
    // status (0 or 2); -1 for every other command.
    int PrintUsageIfAsked() const;
};

}  // namespace kst
