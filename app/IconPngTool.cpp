// Writes icon 128 as PNG files for the desktop's icon theme: <directory>/32x32/tarsoq.png and
// <directory>/16x16/tarsoq.png, from the same pixel data the editor's windows show. Run by the build so that
// `cmake --install` has the images. Exits 1 when a file cannot be written.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "app/tarsoqResources.h"
#include "platform/ui/qt/IconImages.h"

namespace {

bool WriteImage(const ui::Icon& icon, const QString& directory) {
    const QString sizeDirectory = QStringLiteral("%1/%2x%3").arg(directory).arg(icon.width).arg(icon.height);
    const QImage image = ui::qt::ToImage(icon);
    return !image.isNull() && QDir().mkpath(sizeDirectory) &&
           image.save(sizeDirectory + QStringLiteral("/tarsoq.png"), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argc > 0 ? argv[0] : "tarsoq_icon_png");
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);
    const app::AppIconImages& icon = app::LoadAppIcon();
    if (!WriteImage(icon.large, directory) || !WriteImage(icon.small, directory)) {
        std::fprintf(stderr, "%s: cannot write the icon images into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
