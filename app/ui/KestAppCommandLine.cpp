/*
 * Turns the argument list into one command with its file and printer names, and prints the usage
 * when that is the command. Parse goes through the arguments once, collecting print flags, unknown
 * options and plain names, and chooses between opening and printing only after the loop. A print
 * option may therefore stand before or after its file. PrintUsageIfAsked works on the parsed
 * result and leaves the other commands to the caller.
 */
#include "app/ui/KestAppCommandLine.h"

#include <cstdio>

namespace kst {
namespace {

// The slash form matches in either case, the dash forms only as written: "/P" prints, while "-P"
// ends among the unknown options.
bool IsOption(const QString& arg, const char* shortName, const char* longName) {
    return arg == QLatin1Char('-') + QLatin1String(shortName) || arg == QLatin1String(longName) ||
           arg.compare(QLatin1Char('/') + QLatin1String(shortName), Qt::CaseInsensitive) == 0;
}

// The toolkit's options that take the next argument as their value.
bool TakesValue(const QString& option) {
    static const QStringList kOptions = {"-platform",        "-platformpluginpath",
                                         "-platformtheme",   "-plugin",
                                         "-qwindowgeometry", "-qwindowicon",
                                         "-qwindowtitle",    "-style",
                                         "-stylesheet",      "-session",
                                         "-display",         "-name",
                                         "-title",           "-geometry"};
    QString name = option;
    // Drops one of two leading dashes, so "--style" is found as "-style" and the list needs one
    // spelling. The whole argument must match: "-style=Fusion" is not in the list and takes no
    // further argument.
    if (name.startsWith("--")) name.remove(0, 1);
    return kOptions.contains(name);
}

}  // namespace

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& args) {
    CCommandLineInfo info;
    bool bPrint = false;
    bool bPrintTo = false;
    bool bOptionsDone = false;
    QStringList names;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // After the first "--" every argument is a name, even "-p" or another "--", which allows
        // file names that begin with a dash.
        if (!bOptionsDone && arg == "--") {
            bOptionsDone = true;
            continue;
        }
        // Help ends the parse at once and wins over print options seen earlier, even ones that
        // lack their file.
        if (!bOptionsDone && (arg == "-h" || arg == "--help")) {
            info.m_nShellCommand = ShowUsage;
            return info;
        }
        if (!bOptionsDone && IsOption(arg, "p", "--print")) {
            bPrint = true;
            continue;
        }
        if (!bOptionsDone && IsOption(arg, "pt", "--print-to")) {
            bPrintTo = true;
            continue;
        }
        // A lone "-" fails the size test and counts as a name.
        if (!bOptionsDone && arg.startsWith('-') && arg.size() > 1) {
            info.m_unknown.append(arg);  // Qt's own options (-style, ...) end here too
            // Stepping past the value keeps it from being read as the file: "-style Fusion a.kvr"
            // leaves a.kvr as the only name.
            if (TakesValue(arg) && i + 1 < args.size()) info.m_unknown.append(args.at(++i));
            continue;
        }
        names.append(arg);
    }
    // A print option names a file to print (and a printer): without them
    // there is nothing to do, and no window should open in its place.
    if ((bPrint || bPrintTo) && names.size() < (bPrintTo ? 2 : 1)) {
        info.m_nShellCommand = BadUsage;
        return info;
    }
    if (names.isEmpty()) return info;
    // Names beyond those the command uses are ignored.
    info.m_strFileName = names.front();
    // Print-to wins when both print options are given.
    if (bPrintTo) {
        info.m_strPrinterName = names.at(1);
        info.m_nShellCommand = FilePrintTo;
    } else {
        info.m_nShellCommand = bPrint ? FilePrint : FileOpen;
    }
    return info;
}

const char* CCommandLineInfo::Usage() {
    return "usage: kestrune [engine.kvr]\n"
           "       kestrune -p engine.kvr\n"
           "       kestrune -pt engine.kvr printer\n"
           "       kestrune --help\n"
           "\n"
           "  engine.kvr          start with that engine file open (without it, a new\n"
           "                      engine document)\n"
           "  -p, --print, /p     print the engine file on the default printer and end\n"
           "  -pt, --print-to, /pt\n"
           "                      print the engine file on the named printer and end; a\n"
           "                      name ending in .pdf is a PDF file to write\n"
           "  -h, --help          print this text\n"
           "\n"
           "Printing shows no window and needs no display. Its messages go to standard\n"
           "error, one line each with their number; the exit status is 0 when the engine\n"
           "was printed and 1 when it was not. A bad command line prints this text on\n"
           "standard error and exits with status 2.\n";
}

int CCommandLineInfo::PrintUsageIfAsked() const {
    if (m_nShellCommand != ShowUsage && m_nShellCommand != BadUsage) return -1;
    const bool bAsked = m_nShellCommand == ShowUsage;
    std::FILE* stream = bAsked ? stdout : stderr;
    std::fputs(Usage(), stream);
    std::fflush(stream);
    return bAsked ? 0 : 2;
}

}  // namespace kst
