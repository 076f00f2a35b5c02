// MainWindow: creation of the window and its controls, their layout and the event bindings.
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWindow>

#include "core/units.h"
#include "core/window_layout.h"
#include "core/window_texts.h"
#include "ui/accessibility.h"
#include "ui/banner_timers.h"
#include "ui/boxes.h"
#include "ui/canvas.h"
#include "ui/caret_rest.h"
#include "ui/control_borders.h"
#include "ui/core_text.h"
#include "ui/field_guards.h"
#include "ui/focus_first.h"
#include "ui/pictures.h"
#include "ui/window_fonts.h"
#include "ui/window_frame.h"

namespace tarvenic {

namespace {

// The layout (core/window_layout.h) is at 96 dots per inch; Qt's high-DPI scaling maps it to denser
// screens.
constexpr QPoint kWindowPosition(layout::kWindowX, layout::kWindowY);  // outer top-left corner
constexpr QSize kWindowOuterSize(layout::kWindowOuterSize.width, layout::kWindowOuterSize.height);
constexpr QSize kCanvasSize(layout::kCanvasSize.width, layout::kCanvasSize.height);
constexpr int kWrappedLabelWidth = layout::Find("Label11").wrapWidth;  // the advertisement

constexpr QPoint PlaceOf(const layout::Control& control) { return {control.x, control.y}; }
constexpr QRect GeometryOf(const layout::Control& control) {
    return {control.x, control.y, control.width, control.height};
}

// The caption names the sponsor's edition of the calculator, as it was published; the program's
// own name is the application title, which the task bar and the error boxes show instead.
const QString kCaption = FromCoreText(texts::kWindowCaption);

}  // namespace

// A label sizes itself to its text; an empty text is measured as one blank.
void MainWindow::FitToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
    if (label->wordWrap()) {
        const QRect lines =
            metrics.boundingRect(QRect(0, 0, kWrappedLabelWidth, 100000), Qt::TextWordWrap, text);
        label->resize(lines.size());
    } else {
        label->resize(metrics.size(Qt::TextSingleLine, text));
    }
}

namespace {

QLabel* AddText(QWidget* canvas, const layout::Control& control, const QString& text) {
    auto* label = new QLabel(text, canvas);
    label->setObjectName(QLatin1String(control.name.data(), qsizetype(control.name.size())));
    label->setTextFormat(Qt::PlainText);
    label->setFont(WindowFontFor(control.font));
    label->setAutoFillBackground(true);  // labels paint their rectangle before their text
    label->move(PlaceOf(control));
    if (control.wrapWidth > 0) label->setWordWrap(true);  // in lines of kWrappedLabelWidth: FitToText
    return label;
}

// A picture is named, for screen readers, by what it shows; a banner by the words it prints. Its
// pixels come with ShowPicturesForScreenAndPalette.
QLabel* AddPicture(QWidget* canvas, const layout::Control& control, bool visible,
                   const QString& accessibleName) {
    auto* label = new QLabel(canvas);
    label->setAccessibleName(accessibleName);
    label->setObjectName(QLatin1String(control.name.data(), qsizetype(control.name.size())));
    label->move(PlaceOf(control));
    label->setVisible(visible);
    return label;
}

// A unit list whose drop-down list is made when it first opens rather than with the window: most
// sessions never open one, and making the four at start-up was a twentieth of the start-up's work.
// The drop-down list is exactly as wide as the box and clips the item texts, so the blanks keep the
// exponent codes out of sight.
class UnitComboBox final : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        if (!dropDownShaped_) {
            setItemDelegate(new QStyledItemDelegate(this));
            view()->setTextElideMode(Qt::ElideNone);
            view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view()->window()->setMaximumWidth(width());
            dropDownShaped_ = true;
        }
        QComboBox::showPopup();
    }

private:
    bool dropDownShaped_ = false;
};

QComboBox* AddUnitList(QWidget* canvas, const layout::Control& control, Quantity quantity,
                       const QString& accessibleName) {
    auto* list = new UnitComboBox(canvas);
    list->setObjectName(QLatin1String(control.name.data(), qsizetype(control.name.size())));
    for (const UnitItem& item : kUnitLists[quantity].items) {
        list->addItem(QString::fromStdString(UnitItemText(item)));
    }
    list->setCurrentIndex(-1);  // the first show selects the default unit
    list->setGeometry(GeometryOf(control));
    list->setMaxVisibleItems(8);
    list->setAccessibleName(accessibleName);
    return list;
}

QLineEdit* AddField(QWidget* canvas, const layout::Control& control) {
    auto* field = new QLineEdit(QStringLiteral("0"), canvas);
    field->setObjectName(QLatin1String(control.name.data(), qsizetype(control.name.size())));
    field->setGeometry(GeometryOf(control));
    return field;
}

QPushButton* AddButton(QWidget* canvas, const layout::Control& control, const QString& text,
                       const QString& accessibleDescription) {
    auto* button = new QPushButton(text, canvas);
    button->setAccessibleDescription(accessibleDescription);
    button->setObjectName(QLatin1String(control.name.data(), qsizetype(control.name.size())));
    button->setGeometry(GeometryOf(control));
    button->setAutoDefault(true);  // Enter on the focused button presses it; nothing else is default
    return button;
}

}  // namespace

MainWindow::MainWindow(const QString& applicationTitle, QWidget* parent)
    : QWidget(parent), applicationTitle_(applicationTitle) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIconText(applicationTitle);
    setAccessibleName(kCaption);
    setAccessibleDescription(FromCoreText(texts::kWindowDescription));
    setFont(WindowFont());

    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("canvas"));
    canvas->setMinimumSize(kCanvasSize);  // grows with the formula line: FitCanvasToControls
    CreateTextsAndPictures(canvas);
    CreateRowsAndButtons(canvas);
    GuardAndDescribeRows();
    FitCanvasToControls(canvas);
    PlaceInScrollArea(canvas);
    new BannerTimers([this](BannerTimer timer) { BannerTimerTicked(timer); }, this);

    // The outer frame is fitted to 664 x 438 once the window manager has framed the window.
    move(kWindowPosition);
    resize(kWindowOuterSize.shrunkBy(QMargins(1, 20, 1, 5)));

    QLineEdit* first = rows_[Quantity::R].field;
    first->setFocus();
    first->selectAll();
    // A field is left by any route, also a focus move while the window is not the active one.
    SendFocusOutsWhileInactive(this);
    new CaretRest(this);
}

// Created in drawing order: each text and picture over the ones before it.
void MainWindow::CreateTextsAndPictures(QWidget* canvas) {
    using layout::Find;
    AddText(canvas, Find("Label8"), FromCoreText(texts::kHeading));
    QLabel* logo = AddPicture(canvas, Find("Image2"), true, FromCoreText(texts::kLogoDescription));
    AddText(canvas, Find("Label12"), FromCoreText(texts::kPublisher));
    rows_[Quantity::R].caption =
        AddText(canvas, Find("Label1"), FromCoreText(texts::kRowCaptions[Quantity::R]));
    rows_[Quantity::E].caption =
        AddText(canvas, Find("Label2"), FromCoreText(texts::kRowCaptions[Quantity::E]));
    rows_[Quantity::I].caption =
        AddText(canvas, Find("Label3"), FromCoreText(texts::kRowCaptions[Quantity::I]));
    rows_[Quantity::W].caption =
        AddText(canvas, Find("Label4"), FromCoreText(texts::kRowCaptions[Quantity::W]));
    // A banner is named, for screen readers, by the words it prints; it shows as the session's
    // banners start.
    const auto addBanner = [&](const layout::Control& control, Banner banner) {
        QLabel* label = AddPicture(canvas, control, session_.Banners().Shows(banner),
                                   FromCoreText(PictureOf(banner).description));
        banners_[static_cast<std::size_t>(banner)] = label;
        return label;
    };
    addBanner(Find("Image4"), Banner::UpperSecond);
    AddText(canvas, Find("Label9"), FromCoreText(texts::kContact));
    AddText(canvas, Find("Label7"), FromCoreText(texts::kCopyright));
    AddText(canvas, Find("Label10"), FromCoreText(texts::kVisit));
    addBanner(Find("Image3"), Banner::UpperFirst);
    addBanner(Find("Image1"), Banner::LowerFirst);
    addBanner(Find("Image6"), Banner::LowerSecond);
    AddText(canvas, Find("Label11"), FromCoreText(texts::kAdvertisement));
    formulaLine_ = AddText(canvas, Find("lblFormulas"), QString());
    // No name of its own: the line reads its text, which names itself ("Fórmulas utilizadas: ...").
    formulaLine_->setAccessibleDescription(FromCoreText(texts::kFormulaLineDescription));
    resultNotice_ = CreateResultNotice(canvas);
    pictures_ = {{logo, QString()}};  // the logo for the palette
    for (const Banner banner :
         {Banner::UpperSecond, Banner::UpperFirst, Banner::LowerFirst, Banner::LowerSecond}) {
        pictures_.push_back({static_cast<QLabel*>(banners_[static_cast<std::size_t>(banner)]),
                             FromCoreText(PictureOf(banner).picture)});
    }
    ShowPicturesForScreenAndPalette();

    for (QLabel* label : canvas->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->pixmap().isNull()) FitToText(label);
    }
}

// The rows' fields and unit lists and the two buttons, above every text and picture, and their
// event bindings.
void MainWindow::CreateRowsAndButtons(QWidget* canvas) {
    struct Place {
        const layout::Control* list;
        const layout::Control* field;
    };
    using layout::Find;
    static constexpr ByQuantity<Place> places{{{
        {&Find("ComboBox1"), &Find("Edit1")},
        {&Find("ComboBox2"), &Find("Edit2")},
        {&Find("ComboBox3"), &Find("Edit3")},
        {&Find("ComboBox4"), &Find("Edit4")},
    }}};
    // The lists, Calcular, the fields, Borrar: the order of creation is the focus chain that the tab
    // cycle below rearranges.
    for (const Quantity quantity : kQuantities) {
        const Place& place = places[quantity];
        rows_[quantity].unitList =
            AddUnitList(canvas, *place.list, quantity, FromCoreText(texts::kUnitListNames[quantity]));
    }
    rows_[Quantity::R].unitList->setFont(WindowFont());  // the list holds the window's font itself
    auto* calculate = AddButton(canvas, Find("cmdCalcular"), FromCoreText(texts::kCalculate),
                                FromCoreText(texts::kCalculateDescription));
    for (const Quantity quantity : kQuantities) {
        rows_[quantity].field = AddField(canvas, *places[quantity].field);
        rows_[quantity].field->installEventFilter(this);  // for leaving the field, see eventFilter
    }
    auto* clear = AddButton(canvas, Find("cmdBorrar"), FromCoreText(texts::kClear),
                            FromCoreText(texts::kClearDescription));
    KeepBorderVisible(calculate);
    KeepBorderVisible(clear);

    // Tab cycle: Edit1, ComboBox1, Edit2, ..., ComboBox4, cmdCalcular, cmdBorrar, back to Edit1.
    QWidget* previous = nullptr;
    for (const Row& row : rows_) {
        for (QWidget* next : {static_cast<QWidget*>(row.field), static_cast<QWidget*>(row.unitList)}) {
            if (previous) setTabOrder(previous, next);
            previous = next;
        }
    }
    setTabOrder(previous, calculate);
    setTabOrder(calculate, clear);

    for (const Quantity quantity : kQuantities) {
        connect(rows_[quantity].unitList, &QComboBox::activated, this,
                [this, quantity] { UnitChosen(quantity); });
    }
    // A click has moved the focus to the button already; a press from assistive technology has not.
    connect(calculate, &QPushButton::clicked, this, [this, calculate] {
        if (TakeFocusForPress(calculate)) CalculateClicked();
    });
    connect(clear, &QPushButton::clicked, this, [this, clear] {
        if (TakeFocusForPress(clear)) ClearClicked();
    });
}

// What screen readers read of each row, and the input rules of its field and unit list.
void MainWindow::GuardAndDescribeRows() {
    for (const Quantity quantity : kQuantities) {
        const Row& row = rows_[quantity];
        DescribeRow(quantity, row.caption, row.field, row.unitList);
        GuardRowInput(row.field, row.unitList, [this] { return session_.Separator().Character(); });
        KeepBorderVisible(row.field);
        KeepBorderVisible(row.unitList);
    }
}

// The controls live on a fixed canvas inside a scroll area: they never move with the window, and
// scroll bars appear when the window is smaller than their extent.
void MainWindow::PlaceInScrollArea(QWidget* canvas) {
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);
    scrollArea->setWidget(canvas);
    KeepArrowsInRows(scrollArea);

    // A control that takes the focus while outside the visible part scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [scrollArea, canvas](QWidget*, QWidget* now) {
        if (now && canvas->isAncestorOf(now)) scrollArea->ensureWidgetVisible(now, 0, 0);
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && !frameFitted_ && watched == windowHandle()) {
        FitFrameToOuterSize();
    }
    // A field is left when the focus moves to another control of this window, not when another
    // window or a drop-down list takes the activation.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const Quantity quantity : kQuantities) {
                if (watched == rows_[quantity].field) FieldLeft(quantity);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        windowHandle()->installEventFilter(this);  // for the first Expose, see eventFilter
        // The window's own screen is known now; before, the pictures were for the primary one.
        ShowPicturesForScreenAndPalette();
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { ShowPicturesForScreenAndPalette(); });
        FirstShown();
    }
    QWidget::showEvent(event);
}

// A new palette (the desktop's theme changed), or a screen of another pixel ratio: the pictures
// follow. (Qt 6.4 tells a window of a new screen by screenChanged, later versions of a new ratio on
// the same screen by DevicePixelRatioChange.)
bool MainWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#endif
            if (!pictures_.empty()) ShowPicturesForScreenAndPalette();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void MainWindow::ShowPicturesForScreenAndPalette() {
    const qreal ratio = windowHandle() ? windowHandle()->devicePixelRatio() : devicePixelRatioF();
    const QString logo = LogoFor(palette());
    if (ratio == picturesRatio_ && logo == logoSource_) return;
    const bool ratioChanged = ratio != picturesRatio_;
    for (const Picture& picture : pictures_) {
        if (!ratioChanged && !picture.source.isEmpty()) continue;  // a new palette changes the logo only
        picture.label->setPixmap(LoadPicture(picture.source.isEmpty() ? logo : picture.source, ratio));
        picture.label->resize(picture.label->pixmap().deviceIndependentSize().toSize());
    }
    picturesRatio_ = ratio;
    logoSource_ = logo;
}

// The outer size includes the frame, which the window manager adds: resize the client area once
// the frame's margins are known. A frame drawn inside the window never takes room from the content.
void MainWindow::FitFrameToOuterSize() {
    const QWindow* window = windowHandle();
    if (!window) return;
    const QMargins margins = window->frameMargins();
    if (margins.isNull()) return;
    frameFitted_ = true;
    resize(ClientSizeForOuterSize(kWindowOuterSize, margins, FrameDrawnInsideWindow(), kCanvasSize));
}

}  // namespace tarvenic
