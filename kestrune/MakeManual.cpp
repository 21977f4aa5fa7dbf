// Build tool: assembles the user manual's chapters into the PDF that Help >
// User Manual opens.  make-manual <out.pdf> <chapter.html>...
//
// Each chapter is an HTML fragment (headings, paragraphs, lists, tables; no
// <html>, <head> or <body>) in kestrune/manual/, named with a number so the
// chapters sort into reading order ("10-workbook.html", "50-charts.html").
// The chapters are joined in the order of their file names, whatever order
// they are given in, into one document titled "Kestrune User Manual".

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kTitle = "Kestrune User Manual";

// A chapter pasted in as a whole page would close the joined document early.
bool IsFragment(const QString& html) {
    static const QRegularExpression page(QStringLiteral("<\\s*/?\\s*(html|head|body)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return !page.match(html).hasMatch();
}

}  // namespace

int main(int argc, char* argv[]) {
    // No display is needed to lay out text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-manual <out.pdf> <chapter.html>...\n");
        return 2;
    }
    QStringList chapters;
    for (int i = 2; i < argc; ++i) chapters << QString::fromLocal8Bit(argv[i]);
    std::sort(chapters.begin(), chapters.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });

    QString html = QStringLiteral("<html><head><title>%1</title></head><body>\n").arg(kTitle);
    for (const QString& chapter : chapters) {
        QFile in(chapter);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make-manual: cannot read %s\n", qPrintable(chapter));
            return 1;
        }
        const QString text = QString::fromUtf8(in.readAll());
        if (!IsFragment(text)) {
            std::fprintf(
                stderr,
                "make-manual: %s: a chapter is a fragment, without <html>, <head> or <body>\n",
                qPrintable(chapter));
            return 1;
        }
        html += text;
        html += QLatin1Char('\n');
    }
    html += QStringLiteral("</body></html>\n");

    QTextDocument document;
    document.setHtml(html);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QFile::remove(out);
    QPdfWriter writer(out);
    writer.setTitle(QString::fromLatin1(kTitle));
    writer.setCreator("Kestrune");
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    document.print(&writer);
    if (!QFile::exists(out)) {
        std::fprintf(stderr, "make-manual: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
