#include "ui/boxes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "core/reports.h"
#include "core/window_texts.h"
#include "ui/core_text.h"
#include "ui/window_system.h"

namespace tarvenic {

namespace {

// A box's title bar: its caption and a close box, nothing else. Qt's own decorations on Wayland draw
// their buttons whatever the flags say; X11 window managers follow them.
constexpr Qt::WindowFlags kBoxFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Width a title bar needs beside its caption: the caption is centred between the buttons (up to
// three, with the window icon, on some frames) at either end.
constexpr int kTitleBarButtonsWidth = 90;

// Height kept free for a box's title bar and frame, which the window system adds.
constexpr int kTitleBarReserve = 48;

// Closes whatever holds the mouse: an open drop-down list, a pressed button's grab.
void CancelMouseModes() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

// The window a box belongs to: `owner` when given, else the active window (the window of an open
// drop-down list), else the first visible top-level window of the program.
QWidget* OwnerWindow(QWidget* owner) {
    if (owner) return owner->window();
    QWidget* active = QApplication::activeWindow();
    if (active && active->windowType() == Qt::Popup && active->parentWidget())
        active = active->parentWidget()->window();
    if (active) return active;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->isModal() &&
            (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
            return w;
        }
    }
    return nullptr;
}

// An icon that draws nothing. A box's title bar shows no icon; X11 window managers draw the icon a
// window gives (else one of their own), and a window without an icon of its own takes the program's.
// Every box shares the one icon, kept by the application: Qt caches an icon's pixmaps by their
// identity, so an icon made anew for each box would take a few kilobytes more for each.
QIcon BlankIcon() {
    static constexpr char kProperty[] = "tarvenicBlankBoxIcon";
    const QVariant kept = qApp->property(kProperty);
    if (kept.isValid()) return kept.value<QIcon>();
    QIcon icon;
    for (const int side : {16, 32}) {
        QPixmap blank(side, side);
        blank.fill(Qt::transparent);
        icon.addPixmap(blank);
    }
    qApp->setProperty(kProperty, QVariant::fromValue(icon));
    return icon;
}

// Makes `box` a transient window of `owner`: the window system keeps it above the owner, ties it to
// the owner when minimized, and (Wayland: xdg_toplevel.set_parent) never raises the owner over it.
void AttachTo(QDialog& box, QWidget* owner) {
    box.setParent(owner, kBoxFlags);
    box.setWindowIcon(BlankIcon());
}

// The width a box needs for its caption not to be cut in the title bar.
int CaptionWidth(const QWidget& box) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 2 * kTitleBarButtonsWidth;
}

// Settles the size of a laid-out box. On X11 it keeps that size for good, and the window manager
// offers no maximize or resize. A Wayland compositor may still maximize it (weston's Super+Shift+M,
// the maximize button of Qt's own decorations) and then needs the window to take exactly the
// configured size, or it ends the connection: there the laid-out size is only the minimum.
void SettleSize(QWidget& box) {
    const QSize size(std::max(box.width(), CaptionWidth(box)), box.height());
    if (OnWayland()) {
        box.setMinimumSize(size);
        box.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        box.setFixedSize(size);
    }
}

// The system's message box, sized by SettleSize. QMessageBox fixes its size again on every show
// event (Qt sends one on each change between maximized and normal) and layout request (a resize
// re-wraps the text). On Wayland, once shown, the size is the compositor's: a box that shrinks
// itself while the compositor still has it maximized is a protocol error.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest && settled_ && OnWayland()) return QDialog::event(event);
        const bool result = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible()) SettleSize(*this);
        return result;
    }
    void showEvent(QShowEvent* event) override {
        if (settled_ && OnWayland()) return QDialog::showEvent(event);
        QMessageBox::showEvent(event);
        SettleSize(*this);
        settled_ = true;
    }

private:
    bool settled_ = false;
};

// A notice or error box: Escape answers OK, as its one button does; only the close box rejects.
// The key is handled here rather than by a shortcut, which fires only once the box is the active
// window: a key that reached the box before the window system activated it would otherwise get
// QDialog's own Escape handling and reject the box.
class OkBox : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {  // what QDialog would take as reject
            accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

// Runs a modal box and brings back the window that was active before it.
int RunModal(QDialog& box) {
    const QPointer<QWidget> previous = QApplication::activeWindow();
    box.setWindowModality(Qt::ApplicationModal);
    const int result = box.exec();
    if (previous && previous->isVisible()) previous->activateWindow();
    return result;
}

// The room on the screen for a box's own rectangle: the available area less the frame that the
// window system adds around it, which is known only once the box is shown; the frame of the window
// the box belongs to stands for it.
QSize RoomOnScreen(const QWidget& box) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QSize room = screen ? screen->availableGeometry().size() : QSize(800, 600);
    const QWidget* owner = box.parentWidget();
    if (owner && owner->windowHandle()) {
        const QMargins frame = owner->windowHandle()->frameMargins();
        room.rwidth() -= frame.left() + frame.right();
    }
    return room;
}

// Places the box so that its frame, `margins` around it, is centred on the screen.
void Centre(QWidget& box, QMargins margins) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame(QPoint(), box.size().grownBy(margins));
    frame.moveCenter(screen->geometry().center());
    box.move(frame.topLeft());  // a top-level window's position is its frame's
}

// Centres the box again once the window manager has framed it, by its own frame: a box's frame can
// differ from its window's (openbox gives a box that cannot be resized a thinner bottom edge).
class CentreWhenFramed : public QObject {
public:
    explicit CentreWhenFramed(QWidget& box) : QObject(&box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            const QMargins margins = box_.windowHandle()->frameMargins();
            if (!margins.isNull()) {
                watched->removeEventFilter(this);
                Centre(box_, margins);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& box_;
};

// Sizes the box to its content and centres its frame on the screen. (On Wayland the compositor
// places windows.) Windows knows a window's frame as soon as the window exists; the frame an X11
// window manager adds is known only once the box is shown: until then the frame of the window the
// box belongs to stands for it. The size is the layout's whole: QWidget::adjustSize would hold a
// window to two thirds of the screen and cut a long message's lines at the box's edge.
void SizeAndCentre(QWidget& box) {
    box.resize(box.layout() ? box.layout()->totalSizeHint() : box.sizeHint());
    SettleSize(box);
    if (OnWayland()) return Centre(box, QMargins());
    box.winId();  // makes the native window
    const QMargins own = box.windowHandle()->frameMargins();
    if (!own.isNull()) return Centre(box, own);
    const QWidget* owner = box.parentWidget();
    Centre(box, owner && owner->windowHandle() ? owner->windowHandle()->frameMargins() : QMargins());
    box.windowHandle()->installEventFilter(new CentreWhenFramed(box));
}

// Lays out a box as the system's message boxes are: the icon at the top left, the text beside it,
// one OK button below, which has the focus and answers Enter; Escape answers OK too, and only the
// close box rejects. The content keeps its place at the top left when the box is made larger.
void LayOutBox(QDialog& box, QStyle::StandardPixmap iconKind, const QString& iconName, QWidget* text) {
    auto* icon = new QLabel(&box);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(box.style()->standardIcon(iconKind).pixmap(32, 32));
    icon->setFixedSize(32, 32);
    icon->setAccessibleName(iconName);

    auto* ok = new QPushButton(FromCoreText(texts::kOk), &box);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

    auto* layout = new QGridLayout(&box);
    // The box's size limits are SettleSize's alone: a layout that set them again on every
    // activation would undo the room kept for the caption.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(12);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(text, 0, 1, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter | Qt::AlignTop);
    ok->setFocus();
}

// A plain-text label that breaks its lines between words and, inside a word longer than a line,
// anywhere: an error message can carry a long typed text with no blank in it. Its paragraphs run left
// to right whatever the script of the text they quote: the program's sentences are English, and the
// typed text stands in them as a run of its own (the core isolates it). Left to itself Qt's document
// would take a paragraph's direction from its first strong letter, inside the isolate or not, and
// turn the sentence around. The document is the label's child named "layout".
class WrappedText : public QLabel {
public:
    WrappedText(const QString& text, QWidget* parent) : QLabel(parent), document_(new QTextDocument(this)) {
        document_->setObjectName(QStringLiteral("layout"));
        setTextFormat(Qt::PlainText);
        setText(text);  // what screen readers read
    }

    // Takes the size of the text laid out no wider than maxWidth.
    void FitWithin(int maxWidth) {
        Layout(maxWidth);
        const int width = std::min(maxWidth, static_cast<int>(std::ceil(document_->idealWidth())));
        Layout(width);
        setFixedSize(width, static_cast<int>(std::ceil(document_->size().height())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
        document_->documentLayout()->draw(&painter, context);
    }

private:
    void Layout(int width) {
        document_->setDefaultFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        document_->setDefaultTextOption(option);
        document_->setDocumentMargin(0);
        document_->setPlainText(text());
        document_->setTextWidth(width);
    }

    QTextDocument* document_;
};

}  // namespace

int ShowNotice(const QString& text, QWidget* owner) {
    OkBox box;
    box.setWindowTitle(FromCoreText(texts::kNoticeCaption));
    AttachTo(box, OwnerWindow(owner));
    box.setFont(QApplication::font("QMessageBoxLabel"));

    // Word-wrapped, tabs expanded, never wider than half the screen.
    auto* label = new QLabel(&box);
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int maxWidth = screen ? screen->geometry().width() / 2 : 400;
    const QRect needed =
        QFontMetrics(label->font())
            .boundingRect(QRect(0, 0, maxWidth, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, text);
    label->setFixedSize(needed.size().grownBy(QMargins(0, 0, 1, 0)));
    label->setAccessibleName(text);

    LayOutBox(box, QStyle::SP_MessageBoxInformation, FromCoreText(texts::kNoticeCaption), label);
    SizeAndCentre(box);
    return RunModal(box) == QDialog::Accepted ? kNoticeOk : kNoticeClosed;
}

QString ReportText(const QString& message) { return FromCoreText(ErrorReportText(message.toStdString())); }

void ReportError(const QString& title, const QString& message, QWidget* owner) {
    ShowErrorReport(title, ReportText(message), owner);
}

// The error box is the program's own dialog, built as the notice is: Qt's message box keeps about
// 2 kB for good with every box it shows, and an error box can come up thousands of times in a session.
void ShowErrorReport(const QString& title, const QString& report, QWidget* owner) {
    CancelMouseModes();
    OkBox box;
    box.setWindowTitle(title);
    AttachTo(box, OwnerWindow(owner));
    box.setFont(QApplication::font("QMessageBoxLabel"));
    box.setAccessibleName(title);

    // Word-wrapped at half the screen's width; a text that would then take more than half its
    // height is given nine tenths of its width.
    auto* label = new WrappedText(report, &box);
    label->setObjectName(QStringLiteral("text"));
    const QSize available = RoomOnScreen(box);
    label->FitWithin(available.width() / 2);
    if (label->height() > available.height() / 2) label->FitWithin(available.width() * 9 / 10);

    LayOutBox(box, QStyle::SP_MessageBoxCritical, QStringLiteral("Error"), label);
    // What the box needs beside the text; the text gives up width to keep the box on the screen.
    const QSize chrome = box.layout()->totalSizeHint() - label->size();
    if (label->width() + chrome.width() > available.width()) {
        label->FitWithin(available.width() - chrome.width());
        box.layout()->invalidate();
    }
    // A text still too tall for the screen scrolls inside the box, every line within reach.
    const int roomForText = available.height() - chrome.height() - kTitleBarReserve;
    if (label->height() > roomForText) {
        auto* scroller = new QScrollArea(&box);
        scroller->setObjectName(QStringLiteral("textScroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const int bar = scroller->verticalScrollBar()->sizeHint().width();
        if (label->width() + bar + chrome.width() > available.width()) label->FitWithin(label->width() - bar);
        delete box.layout()->replaceWidget(label, scroller);
        scroller->setWidget(label);
        scroller->setFixedSize(label->width() + bar, roomForText);
        box.layout()->invalidate();
    }
    SizeAndCentre(box);
    RunModal(box);
}

void ShowFatalError(const QString& kind, const QString& module, quintptr address, const QString& message) {
    const bool fullStop = !message.isEmpty() && !message.endsWith(u'.');
    const QString text =
        QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
            .arg(kind, module, QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0')).toUpper(), message,
                 fullStop ? QStringLiteral(".") : QString());
    // No window of the program exists yet: the box has no owner.
    MessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    AttachTo(box, nullptr);
    box.setTextFormat(Qt::PlainText);
    SizeAndCentre(box);
    RunModal(box);
}

}  // namespace tarvenic
