// Turns the user manual's Markdown into the PDF that Help > View Help opens:
//   veltrano-make-manual SOURCE.md OUTPUT.PDF
// Pictures named in the text are read relative to the source's folder and
// shrunk to the width of the page where they are wider. The PDF is written
// under a temporary name and renamed, so a build cut short never leaves half
// a manual where the program looks.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>
#include <vector>

namespace {

// The document's own margin, and the 2 cm that QTextDocument::print leaves
// inside the writer's page on every side, in 96 dots-per-inch pixels.
constexpr double kMarginPixels = 4;
constexpr double kPrintMarginPixels = 2 / 2.54 * 96;

bool Fail(const QString& text) {
    std::fprintf(stderr, "veltrano-make-manual: %s\n", qPrintable(text));
    return false;
}

// Every picture as wide as it is, but never wider than the text; a picture
// that cannot be read fails the build rather than leaving a hole.
bool FitPictures(QTextDocument& doc, const QString& folder, double textWidth) {
    struct Found {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<Found> pictures;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                pictures.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    }
    for (Found& found : pictures) {
        const QString file = folder + "/" + found.format.name();
        QImage image(file);
        if (image.isNull()) return Fail("cannot read the picture " + file);
        doc.addResource(QTextDocument::ImageResource, QUrl(found.format.name()), image);
        // Widths are in pixels of a 96 dots-per-inch screen, which is what
        // the pictures were taken on; the printer's layout scales them.
        double width = image.width();
        double height = image.height();
        if (width > textWidth) {
            height *= textWidth / width;
            width = textWidth;
        }
        found.format.setWidth(width);
        found.format.setHeight(height);
        QTextCursor cursor(&doc);
        cursor.setPosition(found.position);
        cursor.setPosition(found.position + found.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(found.format);
    }
    return true;
}

bool Make(const QString& source, const QString& output) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return Fail("cannot read " + source);
    const QString text = QString::fromUtf8(in.readAll());

    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                             QPageLayout::Millimeter);
    // Without a page size of its own the document is laid out on the
    // writer's pages, with their numbers at the foot.
    const double textWidth = layout.paintRectPixels(96).width() - 2 * (kPrintMarginPixels + kMarginPixels) - 2;

    QTextDocument doc;
    doc.setDocumentMargin(kMarginPixels);
    QFont font("DejaVu Sans");
    font.setPointSizeF(10);
    doc.setDefaultFont(font);
    doc.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
    if (!FitPictures(doc, QFileInfo(source).absolutePath(), textWidth)) return false;

    const QString building = output + ".building";
    {
        QPdfWriter writer(building);
        writer.setTitle("VELTRANO User Manual");
        writer.setCreator("VELTRANO");
        writer.setPageLayout(layout);
        writer.setResolution(300);
        doc.print(&writer);
    }
    QFile::remove(output);
    if (!QFile::rename(building, output)) return Fail("cannot write " + output);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts and pictures need a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: veltrano-make-manual SOURCE.md OUTPUT.PDF\n");
        return 2;
    }
    return Make(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
