#pragma once
// What the command line asks of start-up: nothing (a new document), a file
// to open, or a file to print. Arguments: [file], or -p / --print / /p and a file.

#include <QString>
#include <QStringList>

namespace kst {

struct CCommandLineInfo {
    enum Command { FileNew, FileOpen, FilePrint };
    Command m_nShellCommand = FileNew;
    QString m_strFileName;
    QStringList m_unknown;  // options we do not know (shown nowhere, kept for the caller)

    // `args` without the program name.
    static CCommandLineInfo Parse(const QStringList& args);
};

}  // namespace kst
