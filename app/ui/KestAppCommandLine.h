#pragma once
// What the command line asks of start-up: nothing (a new document), a file
// to open, a file to print on the default printer, or a file to print on a
// named printer (a name ending in ".pdf" is a PDF file to write).
// Arguments: [file]; -p / --print / /p and a file; -pt / --print-to / /pt,
// a file and a printer.

#include <QString>
#include <QStringList>

namespace kst {

struct CCommandLineInfo {
    enum Command { FileNew, FileOpen, FilePrint, FilePrintTo };
    Command m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;  // FilePrintTo only
    QStringList m_unknown;     // options we do not know (shown nowhere, kept for the caller)

    bool IsPrint() const { return m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo; }

    // `args` without the program name.
    static CCommandLineInfo Parse(const QStringList& args);
};

}  // namespace kst
