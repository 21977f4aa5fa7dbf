#include "app/ui/KestAppCommandLine.h"

namespace kst {
namespace {

bool IsOption(const QString& arg, const char* shortName, const char* longName) {
    return arg == QLatin1Char('-') + QLatin1String(shortName) || arg == QLatin1String(longName) ||
           arg.compare(QLatin1Char('/') + QLatin1String(shortName), Qt::CaseInsensitive) == 0;
}

}  // namespace

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& args) {
    CCommandLineInfo info;
    bool bPrint = false;
    bool bPrintTo = false;
    bool bOptionsDone = false;
    QStringList names;
    for (const QString& arg : args) {
        if (!bOptionsDone && arg == "--") {
            bOptionsDone = true;
            continue;
        }
        if (!bOptionsDone && IsOption(arg, "p", "--print")) {
            bPrint = true;
            continue;
        }
        if (!bOptionsDone && IsOption(arg, "pt", "--print-to")) {
            bPrintTo = true;
            continue;
        }
        if (!bOptionsDone && arg.startsWith('-') && arg.size() > 1) {
            info.m_unknown.append(arg);  // Qt's own options (-style, ...) end here too
            continue;
        }
        names.append(arg);
    }
    if (names.isEmpty()) return info;
    info.m_strFileName = names.front();
    if (bPrintTo) {
        // Without a printer there is nothing to print to: the file just opens.
        if (names.size() > 1) {
            info.m_strPrinterName = names.at(1);
            info.m_nShellCommand = FilePrintTo;
        } else {
            info.m_nShellCommand = FileOpen;
        }
    } else {
        info.m_nShellCommand = bPrint ? FilePrint : FileOpen;
    }
    return info;
}

}  // namespace kst
