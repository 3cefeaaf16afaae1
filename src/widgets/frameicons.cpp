/*
 * Draws the frame's icons as vector shapes in one colour and caches the results. draw() traces
 * each icon on a 24 x 24 grid with round-capped strokes, switching to solid fills for filled
 * parts. frameIconPixmap() scales that grid to the requested size on a pixmap at twice the
 * resolution and keeps each result by icon, size and colour. frameIcon() wraps the pixmap in a
 * QIcon.
 */
#include "widgets/frameicons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Everything is drawn in a 24 x 24 box.
void draw(QPainter &p, FrameIcon icon, const QColor &color)
{
    // The default stroke: 2 units wide, which is 1/12 of the box. Cases that need a thinner or
    // thicker line set their own pen.
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // After this, shapes are filled and not outlined. Each case therefore draws its strokes first
    // and its fills after, and any stroke that follows a fill must set a pen again.
    const auto filled = [&p, &color] {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
    };
    // There is no default case: an icon without a case here leaves the pixmap fully transparent.
    switch (icon) {
    case FrameIcon::Menu:
        for (double y : {6.0, 12.0, 18.0})
            p.drawLine(QPointF(3, y), QPointF(21, y));
        break;
    case FrameIcon::Account: {
        // The outer ring is stroked; the head and shoulders inside it are filled.
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        filled();
        p.drawEllipse(QPointF(12, 9.5), 3.3, 3.3);
        QPainterPath body;
        body.moveTo(5.8, 18.2);
        body.cubicTo(7.5, 14.2, 16.5, 14.2, 18.2, 18.2);
        body.cubicTo(16.5, 20.6, 7.5, 20.6, 5.8, 18.2);
        p.drawPath(body);
        break;
    }
    case FrameIcon::Check:
        p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The heavier 2.6 pen makes the thin check mark, chevrons, plus and minus as bold as the
        // other icons.
        p.drawPolyline(QPolygonF({QPointF(4.5, 12.5), QPointF(9.5, 17.5), QPointF(19.5, 7)}));
        break;
    case FrameIcon::Search:
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
        break;
    case FrameIcon::ChevronLeft:
        p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(15, 5.5), QPointF(8.5, 12), QPointF(15, 18.5)}));
        break;
    case FrameIcon::ChevronRight:
        p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(9, 5.5), QPointF(15.5, 12), QPointF(9, 18.5)}));
        break;
    case FrameIcon::ArrowBack:
        p.drawLine(QPointF(4.5, 12), QPointF(20, 12));
        // The shaft and the head share the point (4.5, 12), and the round joins hide the seam
        // there.
        p.drawPolyline(QPolygonF({QPointF(11, 5.5), QPointF(4.5, 12), QPointF(11, 18.5)}));
        break;
    case FrameIcon::ArrowForward:
        p.drawLine(QPointF(4, 12), QPointF(19.5, 12));
        p.drawPolyline(QPolygonF({QPointF(13, 5.5), QPointF(19.5, 12), QPointF(13, 18.5)}));
        break;
    case FrameIcon::Calendar:
    case FrameIcon::CalendarCancel:
        // The body and the two rings at the top are common to both calendar icons. The plain one
        // gets three dots in one row and two in the next; the cancel one gets a thinner cross in
        // their place.
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 1.5, 1.5);
        p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
        p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
        if (icon == FrameIcon::CalendarCancel) {
            p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9.5, 12), QPointF(14.5, 17.5));
            p.drawLine(QPointF(14.5, 12), QPointF(9.5, 17.5));
        } else {
            filled();
            for (double x : {7.5, 12.0, 16.5})
                p.drawEllipse(QPointF(x, 14), 1.3, 1.3);
            for (double x : {7.5, 12.0})
                p.drawEllipse(QPointF(x, 17.5), 1.3, 1.3);
        }
        break;
    case FrameIcon::MoreVert:
        filled();
        for (double y : {5.5, 12.0, 18.5})
            p.drawEllipse(QPointF(12, y), 2.1, 2.1);
        break;
    case FrameIcon::MoreHoriz:
        filled();
        for (double x : {5.5, 12.0, 18.5})
            p.drawEllipse(QPointF(x, 12), 2.1, 2.1);
        break;
    case FrameIcon::Refresh:
    case FrameIcon::Update: {
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Qt arc angles are in sixteenths of a degree and run counter-clockwise from three
        // o'clock. This arc starts at 60 degrees and sweeps 290, which leaves a 70-degree gap from
        // 350 to 60.
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 290 * 16);
        // The arrow head at the arc's start, at 60 degrees.
        const double a = 60.0 * M_PI / 180.0;
        // The y term is subtracted because screen y grows downward while Qt's angles run
        // counter-clockwise. With cos 60 = 0.5 and sin 60 of about 0.866, the tip is at (15.75,
        // about 5.5) on the 7.5-radius circle.
        const QPointF tip(12 + 7.5 * std::cos(a), 12 - 7.5 * std::sin(a));
        filled();
        p.drawPolygon(QPolygonF({tip + QPointF(-4.2, -2.6), tip + QPointF(2.2, -4.2), tip + QPointF(1.6, 2.6)}));
        // Update adds clock hands from the centre. The brush is cleared because filled() left it
        // set, and the hands are lines.
        if (icon == FrameIcon::Update) {
            p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(12, 8.5), QPointF(12, 12.5));
            p.drawLine(QPointF(12, 12.5), QPointF(14.8, 14.2));
        }
        break;
    }
    case FrameIcon::Plus:
        p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 4.5), QPointF(12, 19.5));
        p.drawLine(QPointF(4.5, 12), QPointF(19.5, 12));
        break;
    case FrameIcon::Minus:
        p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 12), QPointF(19.5, 12));
        break;
    case FrameIcon::Restore:
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The negative span sweeps clockwise, from 200 degrees to 270, and the polyline adds the
        // arrow head at the left end of the arc.
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 200 * 16, -290 * 16);
        p.drawPolyline(QPolygonF({QPointF(2.8, 8.5), QPointF(4.9, 13.1), QPointF(8.8, 10.6)}));
        break;
    case FrameIcon::NetworkOff:
        p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap));
        // All three arcs share the centre (12, 15), with radii 10, 6.5 and 3, and each spans 45 to
        // 135 degrees. The dot sits below them and the slash is drawn last, over everything.
        p.drawArc(QRectF(2, 5, 20, 20), 45 * 16, 90 * 16);
        p.drawArc(QRectF(5.5, 8.5, 13, 13), 45 * 16, 90 * 16);
        p.drawArc(QRectF(9, 12, 6, 6), 45 * 16, 90 * 16);
        filled();
        p.drawEllipse(QPointF(12, 18.5), 1.4, 1.4);
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 3.5), QPointF(20, 20.5));
        break;
    case FrameIcon::Money: {
        p.drawRoundedRect(QRectF(2.5, 6, 19, 12), 1.5, 1.5);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        filled();
        p.drawEllipse(QPointF(6, 12), 1.1, 1.1);
        p.drawEllipse(QPointF(18, 12), 1.1, 1.1);
        break;
    }
    case FrameIcon::Settings: {
        QPainterPath gear;
        const int teeth = 8;
        // The loop makes 16 steps of 22.5 degrees. Even steps lie on the outer radius (tooth tops)
        // and odd ones on the inner radius (gaps). Each step adds two points about 10.2 degrees
        // either side of its angle, so the sides of each tooth are straight. For i = 0 the first
        // point is at about (21.35, 10.32).
        for (int i = 0; i < teeth * 2; ++i) {
            const double angle = i * M_PI / teeth;
            const double r = (i % 2 == 0) ? 9.5 : 7.3;
            const double spread = M_PI / teeth / 2.2;
            const QPointF a(12 + r * std::cos(angle - spread), 12 + r * std::sin(angle - spread));
            const QPointF b(12 + r * std::cos(angle + spread), 12 + r * std::sin(angle + spread));
            if (i == 0)
                gear.moveTo(a);
            else
                gear.lineTo(a);
            gear.lineTo(b);
        }
        gear.closeSubpath();
        gear.addEllipse(QPointF(12, 12), 3.2, 3.2);
        // With odd-even filling the centre circle added to the same path becomes a hole.
        gear.setFillRule(Qt::OddEvenFill);
        filled();
        p.drawPath(gear);
        break;
    }
    case FrameIcon::ImportExport:
        p.drawLine(QPointF(8, 4), QPointF(8, 16));
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(8, 4), QPointF(12, 8)}));
        p.drawLine(QPointF(16, 8), QPointF(16, 20));
        p.drawPolyline(QPolygonF({QPointF(12, 16), QPointF(16, 20), QPointF(20, 16)}));
        break;
    case FrameIcon::List:
        for (double y : {6.5, 12.0, 17.5}) {
            p.drawLine(QPointF(8.5, y), QPointF(21, y));
        }
        filled();
        for (double y : {6.5, 12.0, 17.5})
            p.drawEllipse(QPointF(4.5, y), 1.4, 1.4);
        break;
    case FrameIcon::Display:
        p.drawRoundedRect(QRectF(2.5, 4, 19, 13), 1.5, 1.5);
        p.drawLine(QPointF(9, 20.5), QPointF(15, 20.5));
        p.drawLine(QPointF(12, 17), QPointF(12, 20.5));
        break;
    case FrameIcon::Power:
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        // The arc runs clockwise from 55 degrees through 290, which leaves a 70-degree gap at the
        // top for the vertical stroke at x = 12.
        p.drawArc(QRectF(4.5, 5, 15, 15), 55 * 16, -290 * 16);
        p.drawLine(QPointF(12, 3), QPointF(12, 11.5));
        break;
    case FrameIcon::ExpandLess:
        p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 15), QPointF(12, 9), QPointF(18, 15)}));
        break;
    case FrameIcon::ExpandMore:
        p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(12, 15), QPointF(18, 9)}));
        break;
    case FrameIcon::Person: {
        filled();
        p.drawEllipse(QPointF(12, 8), 4, 4);
        QPainterPath body;
        body.moveTo(4, 20.5);
        // The closed curve makes a dome for the shoulders under the filled head.
        body.cubicTo(4, 14, 20, 14, 20, 20.5);
        body.closeSubpath();
        p.drawPath(body);
        break;
    }
    case FrameIcon::Clock:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 7), QPointF(12, 12));
        p.drawLine(QPointF(12, 12), QPointF(15.5, 14));
        break;
    case FrameIcon::Paw: {
        filled();
        QPainterPath pad;
        pad.addEllipse(QPointF(12, 15.5), 5, 4.2);
        p.drawPath(pad);
        // The toes are ellipses taller than wide, in an arc over the pad.
        const QPointF toes[4] = {{6, 10}, {9.5, 6}, {14.5, 6}, {18, 10}};
        for (const QPointF &t : toes)
            p.drawEllipse(t, 2.1, 2.6);
        break;
    }
    case FrameIcon::Scissors:
        p.drawEllipse(QPointF(6.5, 17.5), 3, 3);
        p.drawEllipse(QPointF(17.5, 17.5), 3, 3);
        p.drawLine(QPointF(8.6, 15.3), QPointF(18, 3.5));
        p.drawLine(QPointF(15.4, 15.3), QPointF(6, 3.5));
        break;
    case FrameIcon::Cancel:
        filled();
        p.drawEllipse(QPointF(12, 12), 10, 10);
        // Clear mode erases what it touches, whatever the pen's colour. The cross is cut out of
        // the filled disc and shows transparent, not drawn in a second colour. SourceOver is
        // restored so that drawing after it behaves normally.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
        p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case FrameIcon::Phone: {
        filled();
        QPainterPath handset;
        handset.moveTo(6.6, 3.2);
        handset.lineTo(9.4, 3.2);
        handset.lineTo(10.6, 7.6);
        handset.lineTo(8.6, 9.6);
        handset.cubicTo(9.8, 12.2, 11.8, 14.2, 14.4, 15.4);
        handset.lineTo(16.4, 13.4);
        handset.lineTo(20.8, 14.6);
        handset.lineTo(20.8, 17.4);
        handset.cubicTo(20.8, 19.4, 19.4, 20.8, 17.4, 20.8);
        // The outline closes back at (6.6, 3.2), where it began, and is filled as one shape.
        handset.cubicTo(9.6, 20.2, 3.8, 14.4, 3.2, 6.6);
        handset.cubicTo(3.2, 4.6, 4.6, 3.2, 6.6, 3.2);
        p.drawPath(handset);
        break;
    }
    case FrameIcon::Smartphone:
        p.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 2, 2);
        p.drawLine(QPointF(10.5, 18.5), QPointF(13.5, 18.5));
        break;
    case FrameIcon::Home:
        p.drawPolyline(QPolygonF({QPointF(3, 11.5), QPointF(12, 3.5), QPointF(21, 11.5)}));
        // The roof and the walls are separate open lines, so the walls stop under the eaves at y
        // 9.5, not at the roof line.
        p.drawPolyline(QPolygonF({QPointF(5.5, 9.5), QPointF(5.5, 20.5), QPointF(18.5, 20.5), QPointF(18.5, 9.5)}));
        p.drawRect(QRectF(10, 14, 4, 6.5));
        break;
    case FrameIcon::Mail:
        p.drawRoundedRect(QRectF(2.5, 5, 19, 14), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(3, 6), QPointF(12, 12.5), QPointF(21, 6)}));
        break;
    case FrameIcon::Save: {
        filled();
        QPainterPath disk;
        disk.moveTo(3, 3);
        disk.lineTo(17.5, 3);
        disk.lineTo(21, 6.5);
        disk.lineTo(21, 21);
        disk.lineTo(3, 21);
        disk.closeSubpath();
        // Odd-even filling turns the circle and the rectangle into holes in the filled body.
        disk.addEllipse(QPointF(12, 15), 2.8, 2.8);
        disk.addRect(QRectF(6, 5.5, 10, 4.5));
        disk.setFillRule(Qt::OddEvenFill);
        p.drawPath(disk);
        break;
    }
    case FrameIcon::Close:
        p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case FrameIcon::RemoveCircle:
        filled();
        p.drawEllipse(QPointF(12, 12), 10, 10);
        // As with Cancel, the bar is erased from the disc with Clear mode and not painted over it.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(QPen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 12), QPointF(17, 12));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case FrameIcon::Timer:
        p.drawEllipse(QPointF(12, 13.5), 7.8, 7.8);
        p.drawLine(QPointF(12, 13.5), QPointF(12, 9));
        p.drawLine(QPointF(9.5, 2.8), QPointF(14.5, 2.8));
        // The short diagonal at the upper right stands off the ring, which is centred low at y
        // 13.5 to make room for the bar at the top.
        p.drawLine(QPointF(18.2, 6.2), QPointF(19.8, 4.6));
        break;
    case FrameIcon::Cat: {
        filled();
        QPainterPath head;
        head.moveTo(4, 3);
        head.lineTo(9, 7.5);
        head.cubicTo(11, 7, 13, 7, 15, 7.5);
        head.lineTo(20, 3);
        head.lineTo(20.5, 12);
        head.cubicTo(21, 18, 16.5, 21, 12, 21);
        head.cubicTo(7.5, 21, 3, 18, 3.5, 12);
        head.closeSubpath();
        head.addEllipse(QPointF(9, 13), 1.3, 1.8);
        head.addEllipse(QPointF(15, 13), 1.3, 1.8);
        // The two eye ellipses become holes in the filled head.
        head.setFillRule(Qt::OddEvenFill);
        p.drawPath(head);
        break;
    }
    case FrameIcon::CameraAdd:
        p.drawRoundedRect(QRectF(2.5, 7, 17, 12.5), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(6.5, 7), QPointF(8, 4.5), QPointF(12.5, 4.5), QPointF(14, 7)}));
        p.drawEllipse(QPointF(11, 13.2), 3.3, 3.3);
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        // The plus at the corner reaches past the camera body, up to x 23 and y 1.5, so it stays
        // inside the 24-unit box.
        p.drawLine(QPointF(20, 1.5), QPointF(20, 7.5));
        p.drawLine(QPointF(17, 4.5), QPointF(23, 4.5));
        break;
    case FrameIcon::Delete:
        filled();
        p.drawRect(QRectF(5, 5, 14, 2));
        p.drawRect(QRectF(9.5, 3, 5, 2));
        // The lid bar, the handle and the body are separate filled shapes.
        p.drawRoundedRect(QRectF(6.5, 8, 11, 13), 1.2, 1.2);
        break;
    case FrameIcon::AttachFile: {
        p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath clip;
        clip.moveTo(16.5, 7);
        clip.lineTo(16.5, 17.5);
        // The clip is one open path; the pen set above keeps it thinner than the default stroke.
        clip.cubicTo(16.5, 22, 8.5, 22, 8.5, 17.5);
        clip.lineTo(8.5, 5.5);
        clip.cubicTo(8.5, 2.2, 14, 2.2, 14, 5.5);
        clip.lineTo(14, 16.5);
        clip.cubicTo(14, 18.5, 11, 18.5, 11, 16.5);
        clip.lineTo(11, 7);
        p.drawPath(clip);
        break;
    }
    case FrameIcon::Merge:
        p.drawLine(QPointF(12, 21), QPointF(12, 13));
        // The two branches meet at (12, 13), where the stem starts, and each branch end gets its
        // own arrow head.
        p.drawPolyline(QPolygonF({QPointF(6, 3.5), QPointF(6, 7.5), QPointF(12, 13), QPointF(18, 7.5),
                                  QPointF(18, 3.5)}));
        p.drawPolyline(QPolygonF({QPointF(3.5, 6), QPointF(6, 3.5), QPointF(8.5, 6)}));
        p.drawPolyline(QPolygonF({QPointF(15.5, 6), QPointF(18, 3.5), QPointF(20.5, 6)}));
        break;
    case FrameIcon::Dog: {
        filled();
        p.drawEllipse(QPointF(12, 13), 6, 6.5);
        QPainterPath ears;
        ears.addEllipse(QRectF(3, 6, 5, 9));
        ears.addEllipse(QRectF(16, 6, 5, 9));
        p.drawPath(ears);
        // The filled brush is still set, so in Clear mode the ellipses cut the eyes and the nose
        // out of the head.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(QPointF(9.8, 12), 1.1, 1.1);
        p.drawEllipse(QPointF(14.2, 12), 1.1, 1.1);
        p.drawEllipse(QPointF(12, 16.3), 1.6, 1.2);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
    case FrameIcon::Sms: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(3, 4, 18, 12.5), 2, 2);
        p.drawPath(bubble);
        // The tail is an open line that meets the bubble's bottom edge at y 16.5.
        p.drawPolyline(QPolygonF({QPointF(7, 16.5), QPointF(5, 20.5), QPointF(11, 16.5)}));
        filled();
        for (double x : {8.0, 12.0, 16.0})
            p.drawEllipse(QPointF(x, 10.3), 1.2, 1.2);
        break;
    }
    case FrameIcon::Directions:
        // The diamond is stroked, not filled, because filled() has not been called yet.
        p.drawPolygon(QPolygonF({QPointF(12, 2.5), QPointF(21.5, 12), QPointF(12, 21.5), QPointF(2.5, 12)}));
        p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(9, 15), QPointF(9, 11), QPointF(15, 11)}));
        p.drawPolyline(QPolygonF({QPointF(13, 8.8), QPointF(15.2, 11), QPointF(13, 13.2)}));
        break;
    case FrameIcon::DropDown:
        filled();
        p.drawPolygon(QPolygonF({QPointF(7, 10), QPointF(17, 10), QPointF(12, 15)}));
        break;
    case FrameIcon::DragHandle:
        for (double y : {9.0, 15.0})
            p.drawLine(QPointF(4, y), QPointF(20, y));
        break;
    case FrameIcon::History:
        // Starts at -200 degrees and sweeps 330 counter-clockwise, leaving a 30-degree gap at the
        // left for the arrow head.
        p.drawArc(QRectF(4, 3.5, 17, 17), -200 * 16, 330 * 16);
        p.drawPolyline(QPolygonF({QPointF(2.5, 10), QPointF(4.6, 13.2), QPointF(7.6, 10.8)}));
        p.drawLine(QPointF(12.5, 7.5), QPointF(12.5, 12));
        p.drawLine(QPointF(12.5, 12), QPointF(16, 14));
        break;
    case FrameIcon::Copy:
        p.drawRoundedRect(QRectF(8.5, 7.5, 11, 13.5), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(4.5, 16.5), QPointF(4.5, 3.5), QPointF(15, 3.5)}));
        break;
    case FrameIcon::Paste:
        p.drawRoundedRect(QRectF(4.5, 4.5, 15, 17), 1.5, 1.5);
        filled();
        p.drawRoundedRect(QRectF(8.5, 2.5, 7, 4), 1, 1);
        break;
    case FrameIcon::Sun:
        for (int ray = 0; ray < 8; ++ray) {
            // Eight rays, one every 45 degrees, from radius 7.5 out to 10. The disc's radius of
            // 4.5 leaves a gap of 3 units around it.
            const double angle = ray * M_PI / 4;
            const QPointF direction(std::cos(angle), std::sin(angle));
            p.drawLine(QPointF(12, 12) + direction * 7.5, QPointF(12, 12) + direction * 10);
        }
        filled();
        p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
        break;
    case FrameIcon::ThumbUp:
        filled();
        p.drawRect(QRectF(2, 10, 4, 11));
        p.drawPolygon(QPolygonF({QPointF(7.5, 10), QPointF(12, 3), QPointF(13.8, 4.2), QPointF(12.8, 9),
                                 QPointF(19.5, 9), QPointF(21.2, 10.8), QPointF(18.6, 19.8), QPointF(17, 21),
                                 QPointF(7.5, 21)}));
        break;
    case FrameIcon::Cup:
        // The handle is the right half of a small circle, stroked before filled() turns off the
        // pen for the cup.
        p.drawArc(QRectF(14.5, 6.5, 6, 6), -90 * 16, 180 * 16);
        p.drawLine(QPointF(3, 20), QPointF(19, 20));
        filled();
        p.drawRoundedRect(QRectF(3.5, 4, 12.5, 13), 2.5, 2.5);
        break;
    case FrameIcon::Meal:
        // A burger and a drink with its straw.
        p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(18, 7), QPointF(20, 2.5));
        filled();
        p.drawPolygon(QPolygonF({QPointF(14.5, 7), QPointF(21.5, 7), QPointF(20.5, 21), QPointF(15.5, 21)}));
        // The chord over the top half of the ellipse gives the domed top bun; thin rounded bars
        // below it give the filling and the bottom bun.
        p.drawChord(QRectF(1.5, 9, 12, 9), 0, 180 * 16);
        p.drawRoundedRect(QRectF(1.5, 15, 12, 1.6), 0.8, 0.8);
        p.drawRoundedRect(QRectF(1.5, 18, 12, 3), 1.2, 1.2);
        break;
    case FrameIcon::NoteAdd:
        p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(QPolygonF({QPointF(5.5, 2.5), QPointF(14, 2.5), QPointF(19, 7.5), QPointF(19, 21.5),
                                 QPointF(5.5, 21.5)}));
        // The folded corner is drawn as an open line over the page outline, and the plus then uses
        // a slightly heavier pen.
        p.drawPolyline(QPolygonF({QPointF(14, 2.5), QPointF(14, 7.5), QPointF(19, 7.5)}));
        p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12.25, 10.5), QPointF(12.25, 18));
        p.drawLine(QPointF(8.5, 14.25), QPointF(16, 14.25));
        break;
    case FrameIcon::FolderOpen:
        p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 19.5), QPointF(2.5, 4.5), QPointF(9, 4.5), QPointF(11, 6.5),
                                  QPointF(19, 6.5), QPointF(19, 10)}));
        // The front flap is a slanted closed shape drawn over the back outline, which ends at y 10
        // where the flap begins.
        p.drawPolygon(QPolygonF({QPointF(2.5, 19.5), QPointF(6, 10), QPointF(22, 10), QPointF(18.5, 19.5)}));
        break;
    }
}

} // namespace

QPixmap frameIconPixmap(FrameIcon icon, const QColor &color, int size)
{
    // A page draws dozens at once, most of them alike: each is drawn once.
    static QHash<quint64, QPixmap> drawn;
    // The key gives the icon the bits from 48 up, the low 16 bits of the size bits 32 to 47, and
    // the colour's ARGB the low 32 bits. Colours that differ only in alpha are therefore cached
    // apart.
    const quint64 key = quint64(icon) << 48 | quint64(quint16(size)) << 32 | color.rgba();
    if (const auto it = drawn.constFind(key); it != drawn.constEnd())
        return *it;
    constexpr qreal ratio = 2.0;
    // The pixmap always has twice the resolution, whatever the screen. A size of 20 gives a 40 x
    // 40 pixmap that shows as 20 x 20.
    QPixmap pixmap(int(size * ratio), int(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // This scale maps the 24-unit drawing grid onto the logical size. For size 20 it is 20/24,
    // about 0.83, so (24, 24) lands on the pixmap's far corner.
    p.scale(size / 24.0, size / 24.0);
    draw(p, icon, color);
    // The painter is ended before the pixmap is stored, so the cache holds the finished drawing.
    p.end();
    drawn.insert(key, pixmap);
    return pixmap;
}

QIcon frameIcon(FrameIcon icon, const QColor &color, int size)
{
    QIcon result;
    const QPixmap normal = frameIconPixmap(icon, color, size);
    result.addPixmap(normal, QIcon::Normal);
    // The active mode gets the same pixmap, so the icon looks the same under hover or focus.
    result.addPixmap(normal, QIcon::Active);
    return result;
}
