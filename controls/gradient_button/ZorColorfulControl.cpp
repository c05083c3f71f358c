/*
 * Implements the gradient button: a surface painted with gradient bands, a caption label, a
 * picture and a focus overlay. All three child widgets ignore the mouse, so the control receives
 * every click. A static property table ties each published property to its getter and setter and
 * to how it is stored and restored. Setting either colour, and every resize, adds a gradient layer
 * to surface_, which paintEvent draws. Mouse clicks, the space key, access keys and the accessible
 * press action all go through clickAction, which emits Click.
 */
#include "ZorColorfulControl.h"

#include "CaptionLabel.h"
#include "FocusOverlay.h"
#include "GradientBands.h"
#include "frame/ControlRegistrar.h"
#include "host/HostError.h"
#include "host/MousePointer.h"
#include "host/PropertyTable.h"
#include "host/Twips.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QToolTip>

namespace {

// A static registrar, constructed when the library loads, makes the class known with no explicit
// call.
const zor::ControlRegistrar<ZorColorfulControl> zorColorfulControlRegistrar;

// The label height is kept in twips and converted for this widget in the constructor.
constexpr int LabelHeightTwips = 255;
const QString DesignCaption = QStringLiteral("Label1");

// The picture Image1 shows until stored settings replace it: a small blue
// diamond on a transparent ground.
QPixmap builtInGlyph()
{
    QPixmap glyph(14, 13);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 128));
    painter.setBrush(QColor(64, 96, 224));
    painter.drawPolygon(QPolygonF({ { 7, 0.5 }, { 13.5, 6.5 }, { 7, 12.5 }, { 0.5, 6.5 } }));
    return glyph;
}

// Any code other than right or centre gives left alignment; setters run checkedAlignment first, so
// unknown codes never get here.
Qt::Alignment labelAlignment(int code)
{
    switch (code) {
    case ZorColorfulControl::AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ZorColorfulControl::AlignCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Only the three alignments exist; any other code raises HostError 380.
int checkedAlignment(int code)
{
    // Accepts codes from AlignLeft through AlignCenter, both included, and throws the host's
    // invalid property value error for any other code.
    if (code < ZorColorfulControl::AlignLeft || code > ZorColorfulControl::AlignCenter)
        throw host::HostError(
            host::HostError::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    return code;
}

} // namespace

ZorColorfulControl::ZorColorfulControl(QWidget* parent)
    : UserControl(parent)
    , label1_(new CaptionLabel(this))
    , image1_(new QLabel(this))
    , shape1_(new FocusOverlay(this))
{
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setText(DesignCaption);
    // The label's height is fixed, and layoutChildren later centres it vertically at that height.
    label1_->setFixedHeight(Twips::toPixels(LabelHeightTwips, this));
    label1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The caption starts in the system button-text colour; setEnabled later replaces it.
    setCaptionColor(host::ColorValue::ButtonText);

    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFrameShape(QFrame::NoFrame);
    image1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    image1_->setPixmap(builtInGlyph());
    // The picture widget takes the glyph's own size until a picture is stored.
    image1_->resize(image1_->pixmap().size());

    shape1_->setObjectName(QStringLiteral("Shape1"));
    // The overlay stays hidden until focus arrives with HotTracker on.
    shape1_->hide();

    for (QWidget* own : { static_cast<QWidget*>(label1_), static_cast<QWidget*>(image1_),
             static_cast<QWidget*>(shape1_) }) {
        markOwnWidget(own);
    }
    // StrongFocus lets both Tab and a click give the control focus, which shows the overlay.
    setFocusPolicy(Qt::StrongFocus);
    resize(80, 25);
}

ZorColorfulControl::~ZorColorfulControl() = default;

const host::PropertyTable<ZorColorfulControl>& ZorColorfulControl::properties()
{
    using host::constantValue;
    using host::PropertyValue;
    using P = host::Property<ZorColorfulControl>;
    using C = ZorColorfulControl;
    // Wraps a colour as a property value, for the stored defaults and the saved values below.
    const auto colour = [](host::OleColor value) { return PropertyValue::colour(value); };
    // Restoring puts values straight into the fields and widgets, so that it reports no
    // changes; the picture properties go through their public setters.
    static const host::PropertyTable<ZorColorfulControl> table {
        P::readWrite("StartColor", 0x6803000E, &C::StartColor, &C::setStartColor)
            .stored(
                "StartColor", constantValue(colour(DefaultStartColor)),
                [colour](const C& c) { return colour(c.startColor_); },
                [](C& c, const PropertyValue& v) { c.startColor_ = v.toColour(); }),
        P::readWrite("StopColor", 0x6803000D, &C::StopColor, &C::setStopColor)
            .stored(
                "StopColor", constantValue(colour(DefaultStopColor)),
                [colour](const C& c) { return colour(c.stopColor_); },
                [](C& c, const PropertyValue& v) { c.stopColor_ = v.toColour(); }),
        P::readWrite("HotTracker", 0x6803000C, &C::HotTracker, &C::setHotTracker)
            .stored(
                "HotTracker", constantValue(true),
                [](const C& c) { return PropertyValue(c.hotTracker_); },
                [](C& c, const PropertyValue& v) { c.hotTracker_ = v.toBool(); }),
        P::readWrite("Alignment", 0x6803000B, &C::Alignment, &C::setAlignment)
            .stored(
                "Alignment", constantValue(0),
                [](const C& c) { return PropertyValue(c.Alignment()); },
                [](C& c, const PropertyValue& v) {
                    // A stored alignment goes through the same range check as the setter, so a bad
                    // value in the bag throws during restore.
                    c.label1_->setAlignment(labelAlignment(checkedAlignment(v.toInt32())));
                }),
        P::readWrite("AutoRedraw", 0x6803000A, &C::AutoRedraw, &C::setAutoRedraw)
            .stored(
                "AutoRedraw", constantValue(true),
                [](const C& c) { return PropertyValue(c.autoRedraw_); },
                [](C& c, const PropertyValue& v) { c.autoRedraw_ = v.toBool(); }),
        P::readWrite("Caption", 0x68030009, &C::Caption, &C::setCaption)
            .stored(
                "Caption", constantValue(DesignCaption),
                [](const C& c) { return PropertyValue(c.Caption()); },
                [](C& c, const PropertyValue& v) { c.label1_->setText(v.toText()); }),
        P::readWrite("Font", 0x68030008, &C::Font, &C::setFont)
            .stored(
                "Font", [](const C& c) { return PropertyValue(c.AmbientFont()); },
                [](const C& c) { return PropertyValue(c.Font()); },
                [](C& c, const PropertyValue& v) { c.label1_->setFont(v.toFont()); }),
        P::readWrite("MouseIcon", 0x68030007, &C::MouseIcon, &C::setMouseIcon)
            .stored(
                "MouseIcon", constantValue(PropertyValue::noPicture()),
                [](const C& c) { return PropertyValue(c.mouseIcon_); },
                [](C& c, const PropertyValue& v) { c.setMouseIcon(v.toPicture()); }),
        P::readWrite("MousePointer", 0x68030006, &C::MousePointer, &C::setMousePointer)
            .stored(
                "MousePointer", constantValue(qint16(0)),
                [](const C& c) { return PropertyValue(c.mousePointer_); },
                [](C& c, const PropertyValue& v) {
                    // The pointer shape is applied together with the current mouse icon, so
                    // restoring either of them updates the cursor.
                    c.mousePointer_ = v.toInt16();
                    host::MousePointer::apply(&c, c.mousePointer_, c.mouseIcon_);
                }),
        P::readWrite("Picture", 0x68030005, &C::Picture, &C::setPicture)
            .stored(
                "Picture", constantValue(PropertyValue::noPicture()),
                [](const C& c) { return PropertyValue(c.picture_); },
                [](C& c, const PropertyValue& v) { c.setPicture(v.toPicture()); }),
        P::readWrite("Stretch", 0x68030004, &C::Stretch, &C::setStretch)
            .stored(
                "Stretch", constantValue(false),
                [](const C& c) { return PropertyValue(c.stretch_); },
                [](C& c, const PropertyValue& v) {
                    // The field and the widget's scaling are both set, because Stretch() reads the
                    // field while image1_ does the scaling.
                    c.stretch_ = v.toBool();
                    c.image1_->setScaledContents(c.stretch_);
                }),
        P::readWrite("ToolTipText", 0x68030003, &C::ToolTipText, &C::setToolTipText)
            .stored(
                "ToolTipText", constantValue(""),
                [](const C& c) { return PropertyValue(c.ToolTipText()); },
                [](C& c, const PropertyValue& v) { c.image1_->setToolTip(v.toText()); }),
        P::readWrite("ImageVisible", 0x68030002, &C::ImageVisible, &C::setImageVisible)
            .stored(
                "ImageVisible", constantValue(true),
                [](const C& c) { return PropertyValue(c.ImageVisible()); },
                [](C& c, const PropertyValue& v) { c.image1_->setVisible(v.toBool()); }),
        P::readWrite("TextVisible", 0x68030001, &C::TextVisible, &C::setTextVisible)
            .stored(
                "TextVisible", constantValue(true),
                [](const C& c) { return PropertyValue(c.TextVisible()); },
                [](C& c, const PropertyValue& v) { c.label1_->setVisible(v.toBool()); }),
        // Restored after the gradient is painted, following Enabled.
        P::readWrite("AccessKeys", 0x68030000, &C::AccessKeys, &C::setAccessKeys)
            .stored(
                "AccessKeys", constantValue(""),
                [](const C& c) { return PropertyValue(c.accessKeys_); },
                [](C& c, const PropertyValue& v) {
                    // Restoring rebuilds the Alt shortcuts from the stored text without reporting
                    // a change.
                    c.accessKeys_ = v.toText();
                    c.rebuildAccessKeys();
                })
            .restored(P::Restored::Last),
        // Restoring sets only the surface's state: no caption colour, no contained controls.
        P::readWrite("Enabled", host::DispId::Enabled, &C::Enabled, &C::setEnabled)
            .stored(
                "Enabled", constantValue(true),
                [](const C& c) { return PropertyValue(c.Enabled()); },
                [](C& c, const PropertyValue& v) { c.QWidget::setEnabled(v.toBool()); }),
        P::method("PopupMenu", 0x60030010),
    };
    // The table is built once and shared by all instances, so the lambdas reach each instance only
    // through their C& argument.
    return table;
}

const host::MemberTable& ZorColorfulControl::publishedMembers()
{
    return properties().members();
}

const host::MemberTable& ZorColorfulControl::memberTable() const
{
    return publishedMembers();
}

void ZorColorfulControl::setStartColor(host::OleColor value)
{
    // Each colour change paints a new gradient layer right away, above the older ones.
    startColor_ = value;
    emit PropertyChanged(QStringLiteral("StartColor"));
    PaintGradient();
}

void ZorColorfulControl::setStopColor(host::OleColor value)
{
    stopColor_ = value;
    emit PropertyChanged(QStringLiteral("StopColor"));
    PaintGradient();
}

void ZorColorfulControl::setHotTracker(bool value)
{
    hotTracker_ = value;
    emit PropertyChanged(QStringLiteral("HotTracker"));
}

int ZorColorfulControl::Alignment() const
{
    // The alignment is read back from the label and not kept in a field, so restore and setter
    // both only need to set the label.
    const Qt::Alignment horizontal = label1_->alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        return AlignRight;
    if (horizontal & Qt::AlignHCenter)
        return AlignCenter;
    return AlignLeft;
}

void ZorColorfulControl::setAlignment(int value)
{
    label1_->setAlignment(labelAlignment(checkedAlignment(value)));
    emit PropertyChanged(QStringLiteral("Alignment"));
}

void ZorColorfulControl::setAutoRedraw(bool value)
{
    autoRedraw_ = value;
    emit PropertyChanged(QStringLiteral("AutoRedraw"));
}

QString ZorColorfulControl::Caption() const
{
    return label1_->text();
}

void ZorColorfulControl::setCaption(const QString& value)
{
    label1_->setText(value);
    // The accessible name comes from the caption, so tools are told it changed.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    emit PropertyChanged(QStringLiteral("Caption"));
}

QFont ZorColorfulControl::Font() const
{
    return label1_->font();
}

void ZorColorfulControl::setFont(const QFont& value)
{
    label1_->setFont(value);
    emit PropertyChanged(QStringLiteral("Font"));
}

void ZorColorfulControl::setMouseIcon(const QPixmap& value)
{
    mouseIcon_ = value;
    // The pointer shape is applied again with the new icon and the current pointer number.
    host::MousePointer::apply(this, mousePointer_, mouseIcon_);
    emit PropertyChanged(QStringLiteral("MouseIcon"));
}

void ZorColorfulControl::setMousePointer(qint16 value)
{
    mousePointer_ = value;
    host::MousePointer::apply(this, mousePointer_, mouseIcon_);
    emit PropertyChanged(QStringLiteral("MousePointer"));
}

void ZorColorfulControl::setPicture(const QPixmap& value)
{
    picture_ = value;
    image1_->setPixmap(value);
    // A new picture resizes the picture widget unless stretching is on.
    resizeImageToPicture();
    emit PropertyChanged(QStringLiteral("Picture"));
}

void ZorColorfulControl::setStretch(bool value)
{
    stretch_ = value;
    image1_->setScaledContents(value);
    resizeImageToPicture();
    emit PropertyChanged(QStringLiteral("Stretch"));
}

// Without stretching the picture widget takes the picture's size, keeping its
// top-left corner: it is centred again only by the next resize of the control.
void ZorColorfulControl::resizeImageToPicture()
{
    // While stretching, or with no picture, the widget keeps its current size.
    if (!stretch_ && !image1_->pixmap().isNull())
        image1_->resize(image1_->pixmap().size());
}

QString ZorColorfulControl::ToolTipText() const
{
    return image1_->toolTip();
}

void ZorColorfulControl::setToolTipText(const QString& value)
{
    image1_->setToolTip(value);
    emit PropertyChanged(QStringLiteral("ToolTipText"));
}

// The picture passes mouse input to the surface, so the surface shows the
// picture's tooltip while the pointer rests on the picture, and none elsewhere.
bool ZorColorfulControl::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return UserControl::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (image1_->isVisible() && image1_->geometry().contains(help->pos())
        && !image1_->toolTip().isEmpty()) {
        // Passing the picture's rectangle makes the tip close once the pointer leaves the picture.
        QToolTip::showText(help->globalPos(), image1_->toolTip(), this, image1_->geometry());
    } else {
        QToolTip::hideText();
    }
    // The event is always consumed, so the base class never shows a tooltip of its own for the
    // surface.
    return true;
}

bool ZorColorfulControl::ImageVisible() const
{
    // isHidden reflects the control's own setting even while the whole control is not shown;
    // isVisible would not.
    return !image1_->isHidden();
}

void ZorColorfulControl::setImageVisible(bool value)
{
    image1_->setVisible(value);
    emit PropertyChanged(QStringLiteral("ImageVisible"));
}

bool ZorColorfulControl::TextVisible() const
{
    return !label1_->isHidden();
}

void ZorColorfulControl::setTextVisible(bool value)
{
    label1_->setVisible(value);
    emit PropertyChanged(QStringLiteral("TextVisible"));
}

void ZorColorfulControl::setAccessKeys(const QString& value)
{
    accessKeys_ = value;
    rebuildAccessKeys();
    emit PropertyChanged(QStringLiteral("AccessKeys"));
}

void ZorColorfulControl::rebuildAccessKeys()
{
    // The old shortcuts are deleted first, so each call leaves exactly one shortcut per character
    // of accessKeys_.
    qDeleteAll(accessKeyShortcuts_);
    accessKeyShortcuts_.clear();
    for (const QChar key : accessKeys_) {
        auto* shortcut = new QShortcut(
            QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.toUpper().unicode()))), this);
        connect(shortcut, &QShortcut::activated, this, &ZorColorfulControl::accessKeyPressed);
        accessKeyShortcuts_.append(shortcut);
    }
}

bool ZorColorfulControl::Enabled() const
{
    // WA_ForceDisabled is set only by a setEnabled(false) on this widget, so a disabled parent
    // does not change the result.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void ZorColorfulControl::setEnabled(bool value)
{
    QWidget::setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
    // The caption turns black when enabled and takes the inactive-border colour when disabled,
    // which CaptionLabel depends on, since it always draws as enabled.
    setCaptionColor(value ? host::OleColor(0) : host::ColorValue::InactiveBorder);
    // Contained controls follow the surface only at run time; in design mode they keep their own
    // state.
    if (AmbientUserMode()) {
        for (QWidget* contained : ContainedControls())
            setControlEnabled(contained, value);
    }
}

void ZorColorfulControl::setCaptionColor(host::OleColor value)
{
    // The label's own palette is copied and changed, so the rest of the control keeps its colours.
    QPalette palette = label1_->palette();
    palette.setColor(QPalette::WindowText, host::ColorValue::toQColor(value));
    label1_->setPalette(palette);
}

void ZorColorfulControl::PopupMenu(
    QMenu* Menu, int Flags, const QVariant& X, const QVariant& Y, QAction* DefaultMenu)
{
    if (!Menu)
        return;
    QPoint at = QCursor::pos();
    if (X.isValid() && Y.isValid()) {
        // X and Y are read on the same 256 × 256 grid as the gradient: X = 128 on an 80-pixel-wide
        // control gives x = 40.
        const QPoint local(int(X.toDouble() * width() / GradientBands::Count),
            int(Y.toDouble() * height() / GradientBands::Count));
        at = mapToGlobal(local);
    }
    const int width = Menu->sizeHint().width();
    constexpr int CenterAlign = 4;
    constexpr int RightAlign = 8;
    // Right alignment takes precedence when both flags are set; with neither flag, the menu's left
    // edge is at the point.
    if (Flags & RightAlign)
        at.rx() -= width;
    else if (Flags & CenterAlign)
        at.rx() -= width / 2;
    if (DefaultMenu)
        Menu->setDefaultAction(DefaultMenu);
    // exec runs the menu modally and returns only after it closes.
    Menu->exec(at);
}

void ZorColorfulControl::InitProperties()
{
    // Used for a newly placed control: defaults go into the fields directly, and the caption takes
    // the host's display name.
    startColor_ = DefaultStartColor;
    stopColor_ = DefaultStopColor;
    hotTracker_ = true;
    label1_->setText(AmbientDisplayName());
    PaintGradient();
}

void ZorColorfulControl::ReadProperties(host::PropertyBag& bag)
{
    // Restore calls the callback before the entries marked Last, so the gradient is painted with
    // the restored colours before access keys are restored.
    properties().restore(*this, bag, [this] { PaintGradient(); });
}

void ZorColorfulControl::WriteProperties(host::PropertyBag& bag)
{
    properties().save(*this, bag);
}

QLabel* ZorColorfulControl::captionLabel() const
{
    return label1_;
}

QLabel* ZorColorfulControl::imageWidget() const
{
    return image1_;
}

QWidget* ZorColorfulControl::focusOverlay() const
{
    return shape1_;
}

void ZorColorfulControl::PaintGradient()
{
    // Each call adds a layer; the surface drops older layers that the new one hides completely.
    surface_.paintGradient(startColor_, stopColor_);
    update();
}

void ZorColorfulControl::layoutChildren()
{
    const int w = width();
    const int h = height();
    shape1_->setGeometry(0, 0, w, h);
    // The label spans the full width and is centred vertically: a height of 25 with a 17-pixel
    // label gives y = 4.
    label1_->setGeometry(0, int((h - label1_->height()) / 2.0), w, label1_->height());
    // The picture keeps its size and is moved to the centre; the division truncates, so odd spare
    // space puts it one pixel up or left.
    image1_->move(int((w - image1_->width()) / 2.0), int((h - image1_->height()) / 2.0));
}

void ZorColorfulControl::resizeEvent(QResizeEvent* event)
{
    emit Resize();
    // The surface follows the control and keeps what it showed, which stays visible
    // when the gradient is not painted (both colours black).
    surface_.resize(size());
    layoutChildren();
    PaintGradient();
    UserControl::resizeEvent(event);
}

void ZorColorfulControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the rectangle the event exposes is drawn.
    surface_.draw(painter, event->rect());
}

void ZorColorfulControl::focusInEvent(QFocusEvent* event)
{
    // With HotTracker off, focus changes never show or hide the overlay.
    if (hotTracker_)
        shape1_->show();
    UserControl::focusInEvent(event);
}

void ZorColorfulControl::focusOutEvent(QFocusEvent* event)
{
    if (hotTracker_)
        shape1_->hide();
    UserControl::focusOutEvent(event);
}

void ZorColorfulControl::keyPressEvent(QKeyEvent* event)
{
    // Space clicks as soon as it is pressed, and the key is not passed on to the base class.
    if (event->key() == Qt::Key_Space) {
        clickAction();
        return;
    }
    UserControl::keyPressEvent(event);
}

void ZorColorfulControl::mousePressEvent(QMouseEvent* event)
{
    // Any press other than the left button clears the flag, so a release then is not a click.
    pressedInside_ = event->button() == Qt::LeftButton;
    UserControl::mousePressEvent(event);
}

void ZorColorfulControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press on the control and a left release inside its rectangle; dragging
    // out and releasing gives no click.
    const bool click = pressedInside_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressedInside_ = false;
    // When the Click handler destroyed the control, nothing further may touch this object, so the
    // base handler is skipped.
    if (click && !clickAction())
        return;
    UserControl::mouseReleaseEvent(event);
}

bool ZorColorfulControl::clickAction()
{
    // The host's Click handler may delete this control (a "Close" button).
    const QPointer<ZorColorfulControl> alive(this);
    emit Click();
    if (!alive)
        return false;
    // After a click the overlay is hidden when HotTracker is on, even if the control still has
    // focus.
    if (hotTracker_)
        shape1_->hide();
    return true;
}

void ZorColorfulControl::accessKeyPressed()
{
    // The overlay is shown first; clickAction then hides it again when the control survives and
    // HotTracker is on.
    if (hotTracker_)
        shape1_->show();
    clickAction();
}
