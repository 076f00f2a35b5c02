#include "ui/control_borders.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <cmath>

namespace tarvenic {

namespace {

double Luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    const QColor a = from.toRgb(), b = to.toRgb();
    const auto mix = [share](double x, double y) { return x + (y - x) * share; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())));
}

// Fusion, with the borders of fields and drop-down lists redrawn in BorderColour where its own shade
// of the window would be too faint. Fusion draws both as a rounded rectangle of 2 pixels' radius
// on the half-pixel grid; this one lies exactly over it.
class BorderStyle final : public QProxyStyle {
public:
    BorderStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_FrameLineEdit && !(option->state & State_HasFocus)) DrawBorder(*option, painter);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ComboBox && !(option->state & State_HasFocus)) DrawBorder(*option, painter);
    }

private:
    static void DrawBorder(const QStyleOption& option, QPainter* painter) {
        const QColor fusionShade = option.palette.window().color().darker(140);
        if (ContrastRatio(fusionShade, option.palette.window().color()) >= kMinBorderContrast) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->translate(0.5, 0.5);
        painter->setPen(BorderColour(option.palette));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option.rect.adjusted(0, 0, -1, -1)), 2, 2);
        painter->restore();
    }
};

// The application's style under the proxies that wrap it (a platform theme's, such as qt6ct's).
QStyle* InnermostStyle() {
    QStyle* style = QApplication::style();
    while (auto* proxy = qobject_cast<QProxyStyle*>(style)) style = proxy->baseStyle();
    return style;
}

// One style for every bordered control of the program, kept by the application: a control must not
// outlive its style, and the application outlives every window.
QStyle* SharedBorderStyle() {
    static constexpr char kProperty[] = "tarvenicBorderStyle";
    if (auto* kept = qApp->property(kProperty).value<QObject*>()) return static_cast<QStyle*>(kept);
    auto* style = new BorderStyle;
    style->setParent(qApp);
    qApp->setProperty(kProperty, QVariant::fromValue(static_cast<QObject*>(style)));
    return style;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor BorderColour(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor fusionShade = window.darker(140);
    if (ContrastRatio(fusionShade, window) >= kMinBorderContrast) return fusionShade;
    const QColor text = palette.color(QPalette::WindowText);
    // The contrast grows with the share of the text colour: the least share that reaches the goal,
    // to within 1/64, or the text colour itself.
    double low = 0, high = 1;
    for (int step = 0; step < 6; ++step) {
        const double middle = (low + high) / 2;
        (ContrastRatio(Mix(window, text, middle), window) >= kMinBorderContrast ? high : low) = middle;
    }
    return Mix(window, text, high);
}

void KeepBorderVisible(QWidget* control) {
    if (InnermostStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return;
    control->setStyle(SharedBorderStyle());
}

}  // namespace tarvenic
