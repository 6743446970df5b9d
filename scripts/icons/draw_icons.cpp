// Draws the programs' icons into resources/icons and resources/lang.
// Build and run by scripts/icons/draw_icons.sh; the PNGs are committed.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {
// Side of the square design canvas every drawing uses, and the default image size for save().
const int S = 64;

// Paints into a fresh ARGB image filled transparent, so pixels the drawing never touches stay
// see-through; QImage::save picks the file format from the path's suffix.
void save(const QString& path, const std::function<void(QPainter&)>& draw, QSize size = QSize(S, S))
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // The painter must finish with the image before it is written, or the file could miss the
    // painting.
    p.end();
    img.save(path);
}

// Draws the shaft, then a head at `to`: l runs from the tip back toward the tail with length 16,
// and two copies turned by +35 and -35 degrees form the barbs. For a shaft pointing down from (32,
// 2) to (32, 40), l points up at 90 degrees, so the barbs run at 125 and 55 degrees from (32, 40).
void arrow(QPainter& p, QPointF from, QPointF to, QColor c)
{
    p.setPen(QPen(c, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    QLineF l(to, from);
    l.setLength(16);
    QLineF a = l, b = l;
    a.setAngle(l.angle() + 35);
    b.setAngle(l.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// A module front: a 36 by 56 body at x 14, a dark window, and three lamps at x 24, 32 and 40, the
// first green and the others amber.
void module(QPainter& p, QColor c)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(14, 4, 36, 56), 4, 4);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(20, 10, 24, 8));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 0 ? QColor(0, 220, 0) : QColor(230, 170, 0));
        p.drawEllipse(QPointF(24 + 8 * i, 26), 3, 3);
    }
}

// Two plug halves with cable stubs at both edges; apart shortens both halves by 8 and moves the
// pins 8 to the left. The right half always ends at x 58, where its stub starts. Together the pins
// span 26 to 34, four units short of the right body at 38; apart they span 18 to 26, twenty units
// short of the right body at 46.
void plug(QPainter& p, QColor c, bool apart)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(c);
    const qreal gap = apart ? 8 : 0;
    p.drawRoundedRect(QRectF(6, 22, 20 - gap, 20), 3, 3);
    p.drawRect(QRectF(26 - gap, 25, 8, 4));
    p.drawRect(QRectF(26 - gap, 35, 8, 4));
    p.drawRoundedRect(QRectF(38 + gap, 22, 20 - gap, 20), 3, 3);
    p.setPen(QPen(QColor(40, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 32), QPointF(6, 32));
    p.drawLine(QPointF(58, 32), QPointF(62, 32));
}

// A sheet whose top right corner is cut from (40, 4) to (52, 16), with grey text lines at y 24,
// 32, 40 and 48.
void page(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(12, 4);
    path.lineTo(40, 4);
    path.lineTo(52, 16);
    path.lineTo(52, 60);
    path.lineTo(12, 60);
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    for (int y = 24; y <= 50; y += 8)
        p.drawLine(18, y, 46, y);
}

// A labelled module; text over three characters gets 13 pixels instead of 15 so that it fits the
// 36-unit-wide area under the lamps.
void letters(QPainter& p, const QString& text, QColor c)
{
    module(p, c);
    QFont f;
    f.setBold(true);
    f.setPixelSize(text.size() > 3 ? 13 : 15);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(14, 34, 36, 22), Qt::AlignCenter, text);
}
// Application icons, drawn on a 64-unit canvas scaled to the size asked for.
void configuratorApp(QPainter& p)
{
    // A gear over the module: each tooth is drawn after moving the origin to the gear centre, so
    // that rotate turns it about that centre; save and restore undo this before the next tooth,
    // eight teeth at 45 degrees apart.
    module(p, QColor(30, 120, 200));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(44, 46), 13, 13);
    p.setBrush(QColor(90, 90, 90));
    for (int k = 0; k < 8; ++k) {
        p.save();
        p.translate(44, 46);
        p.rotate(45 * k);
        p.drawRect(QRectF(-2.5, -16, 5, 6));
        p.restore();
    }
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(44, 46), 4, 4);
}

// A screen with a trace line, a red lamp at the top right and a stand below.
void viewerApp(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(30, 40, 50));
    p.drawRoundedRect(QRectF(4, 8, 56, 44), 4, 4);
    p.setPen(QPen(QColor(80, 220, 120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(9, 34), QPointF(17, 34), QPointF(22, 18), QPointF(29, 44),
                              QPointF(35, 26), QPointF(40, 34), QPointF(55, 34)}));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(QPointF(50, 16), 4, 4);
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(26, 52, 12, 6));
}

// Writes one PNG per size under root/apps/NxN/; the scale of size/64 maps the 64-unit drawing onto
// the image, so at 16 pixels the gear centre (44, 46) lands at (11, 11.5).
void appIcon(const QString& root, const QString& name, void (*draw)(QPainter&))
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = root + QStringLiteral("/apps/%1x%1/").arg(size);
        QDir().mkpath(dir);
        save(
            dir + name + ".png",
            [size, draw](QPainter& p) {
                p.scale(size / 64.0, size / 64.0);
                draw(p);
            },
            QSize(size, size));
    }
}
} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Output goes under the first argument when one is given, or else under "resources" relative
    // to the working directory.
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    const QString icons = root + "/icons/";
    const QString lang = root + "/lang/";
    // mkpath creates the missing parent directories as well.
    QDir().mkpath(icons);
    QDir().mkpath(lang);

    save(icons + "connect.png", [](QPainter& p) { plug(p, QColor(60, 170, 60), false); });
    save(icons + "disconnect.png", [](QPainter& p) {
        plug(p, QColor(200, 70, 60), true);
        p.setPen(QPen(QColor(200, 0, 0), 5, Qt::SolidLine, Qt::RoundCap));
        // A red slash across the separated plug.
        p.drawLine(24, 8, 40, 56);
    });
    save(icons + "firm_update.png", [](QPainter& p) {
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.setBrush(QColor(50, 50, 60));
        p.drawRect(QRectF(16, 20, 32, 32));
        p.setPen(QPen(QColor(180, 180, 180), 3));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(22 + 7 * i, 52), QPointF(22 + 7 * i, 60));
            p.drawLine(QPointF(10, 26 + 7 * i), QPointF(16, 26 + 7 * i));
            p.drawLine(QPointF(48, 26 + 7 * i), QPointF(54, 26 + 7 * i));
        }
        // Drawn last, so the orange arrow lies over the chip, pointing down into it.
        arrow(p, QPointF(32, 2), QPointF(32, 40), QColor(240, 150, 0));
    });
    save(icons + "reset.png", [](QPainter& p) {
        p.setPen(QPen(QColor(30, 110, 200), 7, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree: the arc starts at 100 degrees and runs 290,
        // leaving a 70-degree opening near the top where the triangle forms the arrowhead.
        p.drawArc(QRectF(10, 10, 44, 44), 100 * 16, 290 * 16);
        p.setBrush(QColor(30, 110, 200));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(24, 2), QPointF(40, 11), QPointF(24, 22)}));
    });
    save(icons + "download.png", [](QPainter& p) {
        module(p, QColor(90, 110, 140));
        // Tip at y 62 points down, away from the module; upload below reverses from and to.
        arrow(p, QPointF(32, 30), QPointF(32, 62), QColor(200, 60, 40));
    });
    save(icons + "upload.png", [](QPainter& p) {
        module(p, QColor(90, 110, 140));
        arrow(p, QPointF(32, 62), QPointF(32, 30), QColor(40, 150, 60));
    });
    save(icons + "file_new.png", [](QPainter& p) {
        page(p);
        p.setPen(QPen(QColor(40, 160, 40), 6, Qt::SolidLine, Qt::RoundCap));
        // A plus sign at the lower right, over the page.
        p.drawLine(46, 40, 46, 60);
        p.drawLine(36, 50, 56, 50);
    });
    save(icons + "file_save.png", [](QPainter& p) {
        p.setPen(QPen(QColor(30, 30, 60), 2));
        p.setBrush(QColor(40, 80, 160));
        p.drawRoundedRect(QRectF(6, 6, 52, 52), 4, 4);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 6, 36, 20));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(16, 36, 32, 22));
        p.setBrush(QColor(40, 80, 160));
        p.drawRect(QRectF(38, 9, 7, 14));
    });
    save(icons + "file_load.png", [](QPainter& p) {
        p.setPen(QPen(QColor(120, 80, 0), 2));
        p.setBrush(QColor(230, 180, 60));
        p.drawRect(QRectF(4, 14, 24, 8));
        p.drawRect(QRectF(4, 20, 56, 38));
        p.setBrush(QColor(250, 210, 100));
        p.drawPolygon(QPolygonF({QPointF(12, 30), QPointF(62, 30), QPointF(54, 58), QPointF(4, 58)}));
    });
    save(icons + "add.png", [](QPainter& p) {
        p.setPen(QPen(QColor(40, 160, 40), 12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(32, 10, 32, 54);
        p.drawLine(10, 32, 54, 32);
    });
    save(icons + "remove.png", [](QPainter& p) {
        p.setPen(QPen(QColor(200, 50, 40), 12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(10, 32, 54, 32);
    });
    save(icons + "ICP_icon.png", [](QPainter& p) { letters(p, "ICP", QColor(30, 120, 200)); });
    save(icons + "REL_icon.png", [](QPainter& p) { letters(p, "REL", QColor(200, 90, 30)); });
    save(icons + "PROX_icon.png", [](QPainter& p) { letters(p, "PRX", QColor(120, 60, 170)); });

    // Flags are 48 by 32, not square, and are passed to save() explicitly.
    const QSize flag(48, 32);
    save(
        lang + "ru.png",
        [](QPainter& p) {
            // Three bands of 11, 10 and 11 rows fill all 32 rows.
            p.fillRect(0, 0, 48, 11, Qt::white);
            p.fillRect(0, 11, 48, 10, QColor(0, 57, 166));
            p.fillRect(0, 21, 48, 11, QColor(213, 43, 30));
            p.setPen(QColor(120, 120, 120));
            // With a 1-pixel pen, a 47 by 31 rectangle outlines the outermost pixels of the 48 by
            // 32 image.
            p.drawRect(0, 0, 47, 31);
        },
        flag);
    save(
        lang + "en.png",
        [](QPainter& p) {
            // Layers are painted in order: wide white diagonals, narrow red diagonals over them,
            // then a 10-wide white cross and a 6-wide red cross that cover the diagonals where
            // they meet.
            p.fillRect(0, 0, 48, 32, QColor(1, 33, 105));
            p.setPen(QPen(Qt::white, 7));
            p.drawLine(0, 0, 48, 32);
            p.drawLine(48, 0, 0, 32);
            p.setPen(QPen(QColor(200, 16, 46), 3));
            p.drawLine(0, 0, 48, 32);
            p.drawLine(48, 0, 0, 32);
            p.fillRect(0, 11, 48, 10, Qt::white);
            p.fillRect(19, 0, 10, 32, Qt::white);
            p.fillRect(0, 13, 48, 6, QColor(200, 16, 46));
            p.fillRect(21, 0, 6, 32, QColor(200, 16, 46));
        },
        flag);
    // App icons go in root/icons/apps/NxN, beside the toolbar icons in root/icons.
    appIcon(root + "/icons", "dral-configurator", configuratorApp);
    appIcon(root + "/icons", "dral-viewer", viewerApp);
    return 0;
}
