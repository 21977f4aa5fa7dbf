#include "app/ui/KestAppCommandLine.h"

namespace kst {

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& args) {
    CCommandLineInfo info;
    bool bPrint = false;
    bool bOptionsDone = false;
    for (const QString& arg : args) {
        if (!bOptionsDone && arg == "--") {
            bOptionsDone = true;
            continue;
        }
        if (!bOptionsDone && (arg == "-p" || arg == "--print" || arg.compare("/p", Qt::CaseInsensitive) == 0)) {
            bPrint = true;
            continue;
        }
        if (!bOptionsDone && arg.startsWith('-') && arg.size() > 1) {
            info.m_unknown.append(arg);  // Qt's own options (-style, ...) end here too
            continue;
        }
        if (info.m_strFileName.isEmpty()) info.m_strFileName = arg;
    }
    if (!info.m_strFileName.isEmpty()) info.m_nShellCommand = bPrint ? FilePrint : FileOpen;
    return info;
}

}  // namespace kst
