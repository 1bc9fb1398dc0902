// Writes the application icon, as the program draws it, to a 32 x 32 PNG for
// the desktop's icon theme. Usage: make_icon_png output.png
#include <cstdio>

#include <QImage>

#include "res/IconArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: make_icon_png ausgabe.png\n");
        return 2;
    }
    const QImage icon(ApplicationIconXpm().data());
    if (icon.isNull() || icon.size() != QSize(32, 32)) {
        std::fprintf(stderr, "make_icon_png: das Programmsymbol ist kein Bild von 32 x 32 Punkten\n");
        return 1;
    }
    if (!icon.convertToFormat(QImage::Format_ARGB32).save(argv[1], "PNG")) {
        std::fprintf(stderr, "make_icon_png: %s kann nicht geschrieben werden\n", argv[1]);
        return 1;
    }
    return 0;
}
