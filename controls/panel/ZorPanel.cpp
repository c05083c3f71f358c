/*
 * A collapsible panel control made of a title bar, a background shape and a design-time frame for
 * placing that shape. The panel serves as its own PanelPlacement: it reads and writes its twip
 * geometry through placement_ and relays the title bar after each size change. A title click calls
 * setState, which runs PanelMotion to collapse or expand the panel and hides or shows the
 * contained controls. properties() publishes the members and persists them; restoring writes
 * fields directly, then ReadProperties lays the title out once.
 */
#include "ZorPanel.h"

#include "PanelBackground.h"

#include "frame/ControlRegistrar.h"
#include "frame/DesignedFont.h"
#include "gradient_button/ZorColorfulControl.h"
#include "host/NumberRounding.h"
#include "host/PropertyTable.h"
#include "host/Twips.h"
#include "resize_frame/FocusRect.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

namespace {

// Registers ZorPanel with the control registrar at static initialisation.
const zor::ControlRegistrar<ZorPanel> zorPanelRegistrar;

// The panel's two states are the host's maximized and minimized values.
constexpr StateEnum expanded = StateEnum::StateMaximized;
constexpr StateEnum collapsed = StateEnum::StateMinimized;

// The same caption is used in the constructor and as the stored default.
const char* const defaultCaption = "ZorPanel";

} // namespace

ZorPanel::ZorPanel(QWidget* parent)
    : host::UserControl(parent)
    , placement_(this)
    , designFrame_(new FocusRect(this))
    , titleBar_(new ZorColorfulControl(this))
    , background_(new PanelBackground(this))
{
    designFrame_->setObjectName(QStringLiteral("FocusRect1"));
    titleBar_->setObjectName(QStringLiteral("Title"));
    background_->setObjectName(QStringLiteral("BackGround"));
    background_->setAccessibleName(QStringLiteral("Background shape"));
    markOwnWidget(designFrame_);
    markOwnWidget(titleBar_);
    markOwnWidget(background_);
    // The shape is the panel's backdrop: the title bar and the design frame's outline and
    // handles stay above it, reachable wherever they overlap it.
    background_->lower();

    // In twips, the frame extends 120 beyond the shape on each side: 600 − 480 and 300 − 180 give
    // 120, and 3255 − 3015 and 1815 − 1575 give 240.
    designFrame_->setTwipGeometry(QRect(480, 180, 3255, 1815));
    titleBar_->setStartColor(0xFFFFFF);
    titleBar_->setStopColor(0xFF);
    titleBar_->setCaption(QString::fromLatin1(defaultCaption));
    titleBar_->setFont(DesignedFont::captionFont());
    titleBar_->setImageVisible(false);
    background_->setTwipGeometry(QRectF(600, 300, 3015, 1575));

    connect(titleBar_, &ZorColorfulControl::Click, this, &ZorPanel::onTitleClicked);
    connect(designFrame_, &FocusRect::ResizeCompleted, this, &ZorPanel::onFrameResized);
    // While the frame is being dragged, the panel repaints on each Draging signal.
    connect(designFrame_, &FocusRect::Draging, this, qOverload<>(&QWidget::update));

    // The margins are set before the geometry, because layoutTitle measures from contentsRect.
    applySurfaceLook();
    setTwipGeometry(QRect(0, 0, designedWidth, designedHeight));
}

ZorPanel::~ZorPanel() = default;

const host::PropertyTable<ZorPanel>& ZorPanel::properties()
{
    using host::constantValue;
    using host::PropertyValue;
    using P = host::Property<ZorPanel>;
    using Z = ZorPanel;
    // Colour properties are stored through PropertyValue::colour for both the default and the
    // current value.
    const auto colour = [](host::OleColor value) { return PropertyValue::colour(value); };
    // The background shape's four edges are restored one by one onto its current place.
    const auto shapeEdge
        = [](const char* name, int dispid, qint16 (Z::*get)() const, void (Z::*put)(qint16),
              qreal (QRectF::*read)() const, void (QRectF::*write)(qreal)) {
              // Each edge entry reads and writes through QRectF member pointers. moveLeft and
              // moveTop keep the size, and setWidth and setHeight keep the top-left, so the four
              // edges give the same rectangle in any restore order.
              return P::readWrite(name, dispid, get, put)
                  .stored(
                      name, constantValue(0),
                      [read](const Z& z) {
                          // The edge is stored as a single-precision value, not rounded to the
                          // published qint16.
                          return PropertyValue(float((z.background_->twipGeometry().*read)()));
                      },
                      [write](Z& z, const PropertyValue& v) {
                          QRectF shape = z.background_->twipGeometry();
                          (shape.*write)(v.toSingle());
                          z.background_->setTwipGeometry(shape);
                      });
          };
    // Restoring puts values straight into the fields and widgets, so that it reports no
    // changes. The recorded full size is restored first and saved after the state.
    static const host::PropertyTable<ZorPanel> table {
        P::readWrite("PanelPosition", 0x6803000C, &Z::PanelPosition, &Z::setPanelPosition)
            .stored(
                "PanelPosition", constantValue(int(ZorPosition::TopLeft)),
                [](const Z& z) { return PropertyValue(z.panelPosition_); },
                [](Z& z, const PropertyValue& v) { z.panelPosition_ = v.toInt32(); }),
        P::readWrite("TitleHieght", 0x6803000B, &Z::TitleHieght, &Z::setTitleHieght)
            .stored(
                "TitleHieght", constantValue(PanelTitleSize().height),
                [](const Z& z) { return PropertyValue(z.title_.height); },
                [](Z& z, const PropertyValue& v) { z.title_.height = v.toInt32(); }),
        P::readWrite("TitleWidth", 0x6803000A, &Z::TitleWidth, &Z::setTitleWidth)
            .stored(
                "TitleWidth", constantValue(PanelTitleSize().width),
                [](const Z& z) { return PropertyValue(z.title_.width); },
                [](Z& z, const PropertyValue& v) { z.title_.width = v.toInt32(); }),
        P::readWrite("Caption", 0x68030009, &Z::Caption, &Z::setCaption)
            .stored(
                "Caption", constantValue(defaultCaption),
                [](const Z& z) { return PropertyValue(z.Caption()); },
                [](Z& z, const PropertyValue& v) { z.titleBar_->setCaption(v.toText()); }),
        P::readWrite("State", 0x68030008, &Z::State, &Z::setState)
            .stored(
                "State", constantValue(int(expanded)),
                [](const Z& z) { return PropertyValue(int(z.state_)); },
                [](Z& z, const PropertyValue& v) { z.state_ = StateEnum(v.toInt32()); }),
        P::storedOnly()
            .stored(
                "MaximumHeight", [](const Z& z) { return PropertyValue(z.fullSize_.height); },
                [](const Z& z) { return PropertyValue(z.fullSize_.height); },
                [](Z& z, const PropertyValue& v) {
                    // The stored height is clamped to 0..32767 before it is used, since expanding
                    // takes one step per twip.
                    z.fullSize_.height = PanelFullSize::bounded(v.toInt32());
                })
            .savedAgainst([](const Z& z) { return PropertyValue(z.twipGeometry().height()); })
            .restored(P::Restored::First),
        P::storedOnly()
            .stored(
                "MaximumWidth", [](const Z& z) { return PropertyValue(z.fullSize_.width); },
                [](const Z& z) { return PropertyValue(z.fullSize_.width); },
                [](Z& z, const PropertyValue& v) {
                    z.fullSize_.width = PanelFullSize::bounded(v.toInt32());
                })
            .savedAgainst([](const Z& z) { return PropertyValue(z.twipGeometry().width()); })
            .restored(P::Restored::First),
        P::readWrite("Enabled", host::DispId::Enabled, &Z::Enabled, &Z::setEnabled),
        P::readWrite("BorderStyle", 0x68030007, &Z::BorderStyle, &Z::setBorderStyle)
            .stored(
                "BorderStyle", constantValue(qint16(ZorBorderStyle::none)),
                [](const Z& z) { return PropertyValue(z.BorderStyle()); },
                [](Z& z, const PropertyValue& v) { z.borderStyle_ = ZorBorderStyle(v.toInt16()); }),
        P::readWrite("BackColor", host::DispId::BackColor, &Z::BackColor, &Z::setBackColor)
            .stored(
                "BackColor", constantValue(colour(DefaultBackColor)),
                [colour](const Z& z) { return colour(z.backColor_); },
                [](Z& z, const PropertyValue& v) { z.backColor_ = v.toColour(); }),
        P::readWrite("BackStyle", 0x68030006, &Z::BackStyle, &Z::setBackStyle)
            .stored(
                "BackStyle", constantValue(qint16(1)),
                [](const Z& z) { return PropertyValue(z.backStyle_); },
                [](Z& z, const PropertyValue& v) {
                    // BackStyle alone calls applySurfaceLook on restore, because the fill setting
                    // depends on it.
                    z.backStyle_ = v.toInt16();
                    z.applySurfaceLook();
                }),
        shapeEdge("BackGroundLeft", 0x68030005, &Z::BackGroundLeft, &Z::setBackGroundLeft,
            &QRectF::left, &QRectF::moveLeft),
        shapeEdge("BackGroundTop", 0x68030004, &Z::BackGroundTop, &Z::setBackGroundTop,
            &QRectF::top, &QRectF::moveTop),
        shapeEdge("BackGroundWidth", 0x68030003, &Z::BackGroundWidth, &Z::setBackGroundWidth,
            &QRectF::width, &QRectF::setWidth),
        shapeEdge("BackGroundHeight", 0x68030002, &Z::BackGroundHeight, &Z::setBackGroundHeight,
            &QRectF::height, &QRectF::setHeight),
        P::readWrite("BackGroundColor", 0x68030001, &Z::BackGroundColor, &Z::setBackGroundColor)
            .stored(
                "BackGroundColor", constantValue(colour(DefaultBackGroundColor)),
                [colour](const Z& z) { return colour(z.BackGroundColor()); },
                [](Z& z, const PropertyValue& v) { z.background_->setColor(v.toColour()); }),
        P::readWrite("BackGroundShape", 0x68030000, &Z::BackGroundShape, &Z::setBackGroundShape)
            .stored(
                "BackGroundShape", constantValue(qint16(0)),
                [](const Z& z) { return PropertyValue(z.BackGroundShape()); },
                [](Z& z, const PropertyValue& v) { z.background_->setShape(v.toInt16()); }),
        P::method("DisplayContainedControls", 0x6003000F),
    };
    // The table is built once, on first use, and shared by every panel.
    return table;
}

const host::MemberTable& ZorPanel::publishedMembers()
{
    return properties().members();
}

const host::MemberTable& ZorPanel::memberTable() const
{
    return publishedMembers();
}

// --- lifecycle ---------------------------------------------------------------------

void ZorPanel::InitProperties()
{
    // A new instance takes the designed defaults, its caption from the ambient display name and
    // its surface colour from the ambient back colour.
    panelPosition_ = int(ZorPosition::TopLeft);
    titleBar_->setCaption(AmbientDisplayName());
    backColor_ = AmbientBackColor();
    title_ = PanelTitleSize();
    // The size is set directly; layoutTitle then places the title bar at its position.
    titleBar_->resize(Twips::toPixels(title_.width, this), Twips::toPixels(title_.height, this));
    state_ = expanded;
    borderStyle_ = ZorBorderStyle::none;
    applySurfaceLook();
    layoutTitle();
    // A frame for placing the shape belongs to the form designer only.
    designFrame_->setVisible(!AmbientUserMode());
}

void ZorPanel::ReadProperties(host::PropertyBag& bag)
{
    // restore bypasses the setters, so no PropertyChanged fires and the title is laid out once
    // after all the values are in.
    properties().restore(*this, bag);
    layoutTitle();
    // At run time the design frame is hidden; at design time it is fitted around the restored
    // shape.
    if (AmbientUserMode())
        designFrame_->hide();
    else
        FitFocusFrame();
}

void ZorPanel::WriteProperties(host::PropertyBag& bag)
{
    properties().save(*this, bag);
}

// --- title bar ---------------------------------------------------------------------------

void ZorPanel::layoutTitle()
{
    // With a border, one pixel in twips is taken off each side of the outer size. This matches the
    // one-pixel margins set in applySurfaceLook.
    const double border = borderTwips();
    const QSizeF inner(outerWidth() - 2 * border, outerHeight() - 2 * border);
    // Example: an outer size of 3000 × 2000 with no border, a bottom-right position and a 600 ×
    // 315 title gives (2400, 1685).
    const std::optional<QPointF> at = PanelMotion::titlePosition(panelPosition_, inner, title_);
    if (!at) // a position outside the six leaves the title bar as it is
        return;
    // The twip offset is added to the contents origin, so a border shifts the title by its
    // one-pixel margin.
    const QPoint topLeft = contentsRect().topLeft()
        + QPoint(Twips::toPixels(at->x(), this), Twips::toPixels(at->y(), this));
    titleBar_->setGeometry(QRect(
        topLeft, QSize(Twips::toPixels(title_.width, this), Twips::toPixels(title_.height, this))));
}

void ZorPanel::setPanelPosition(int value)
{
    // Each title setter stores the value, relays the title bar and reports the change under the
    // stored key.
    panelPosition_ = value;
    layoutTitle();
    emit PropertyChanged(QStringLiteral("PanelPosition"));
}

void ZorPanel::setTitleHieght(int value)
{
    title_.height = value;
    layoutTitle();
    emit PropertyChanged(QStringLiteral("TitleHieght"));
}

void ZorPanel::setTitleWidth(int value)
{
    title_.width = value;
    layoutTitle();
    emit PropertyChanged(QStringLiteral("TitleWidth"));
}

QString ZorPanel::Caption() const
{
    return titleBar_->Caption();
}

void ZorPanel::setCaption(const QString& value)
{
    titleBar_->setCaption(value);
    emit PropertyChanged(QStringLiteral("Caption"));
}

void ZorPanel::onTitleClicked()
{
    // The host's Click handler may delete the panel (a "Close" button on the form).
    const QPointer<ZorPanel> alive(this);
    emit Click();
    if (!alive)
        return;
    // Only the expanded state collapses; any other state expands.
    if (state_ == expanded) {
        emit BeforStateChanged(int(expanded), int(collapsed));
        setState(int(collapsed));
        emit AfterStateChanged(int(expanded), int(collapsed));
    } else {
        emit BeforStateChanged(int(state_), int(expanded));
        setState(int(expanded));
        emit AfterStateChanged(int(collapsed), int(expanded));
    }
}

// --- collapsing and expanding -----------------------------------------------------------

void ZorPanel::setState(int value)
{
    // A panel already in the asked state stays where it is: collapsing it again would
    // record its title-bar size as its full size.
    const StateEnum state = StateEnum(value);
    // Only whether each state is expanded is compared, so two different non-expanded values count
    // as the same state. The state is stored and the signals fire even when nothing moves.
    const bool repeated = (state == expanded) == (state_ == expanded);
    state_ = state;
    emit PropertyChanged(QStringLiteral("State"));
    if (state == expanded) {
        emit BeforStateChanged(int(collapsed), int(expanded));
        if (!repeated)
            ExpandPanel();
        emit AfterStateChanged(int(collapsed), int(expanded));
    } else {
        emit BeforStateChanged(int(expanded), int(collapsed));
        if (!repeated)
            CollapsePanel();
        emit AfterStateChanged(int(expanded), int(collapsed));
    }
}

void ZorPanel::CollapsePanel()
{
    // The returned size becomes fullSize_, which is saved as MaximumWidth and MaximumHeight.
    fullSize_ = PanelMotion::collapse(*this, panelPosition_, title_);
    // state_ is set here as well, so a call from outside setState still leaves it matching the
    // panel's shape.
    state_ = collapsed;
    // Contained controls are hidden while the panel is collapsed and shown again in ExpandPanel.
    DisplayContainedControls(false);
}

void ZorPanel::ExpandPanel()
{
    // Without a recorded full size (a panel read back collapsed but without it) there is
    // nothing to grow to, so the panel keeps its size.
    if (fullSize_.isRecorded())
        PanelMotion::expand(*this, panelPosition_, fullSize_, title_);
    state_ = expanded;
    DisplayContainedControls(true);
}

void ZorPanel::DisplayContainedControls(bool Value)
{
    // Visibility is set on each contained control; their Enabled state is left alone.
    for (QWidget* control : ContainedControls())
        control->setVisible(Value);
}

void ZorPanel::setTwipGeometry(const QRect& twips)
{
    // Every size change lays the title out again, so the title bar follows each one-twip step of
    // PanelMotion.
    placement_.setTwips(twips);
    layoutTitle();
}

int ZorPanel::outerWidth() const
{
    return twipGeometry().width();
}

int ZorPanel::outerHeight() const
{
    return twipGeometry().height();
}

QPoint ZorPanel::position() const
{
    return twipGeometry().topLeft();
}

void ZorPanel::setOuterWidth(int twips)
{
    // QRect::setWidth keeps the left edge, so only the right edge moves; setOuterHeight likewise
    // keeps the top.
    QRect geometry = twipGeometry();
    geometry.setWidth(twips);
    setTwipGeometry(geometry);
}

void ZorPanel::setOuterHeight(int twips)
{
    QRect geometry = twipGeometry();
    geometry.setHeight(twips);
    setTwipGeometry(geometry);
}

void ZorPanel::moveTo(QPoint twips)
{
    QRect geometry = twipGeometry();
    geometry.moveTopLeft(twips);
    // Moving leaves the size alone, so the title's place inside the panel does not change, and
    // moveTo skips layoutTitle.
    placement_.setTwips(geometry);
}

void ZorPanel::setTitleVisible(bool visible)
{
    titleBar_->setVisible(visible);
}

void ZorPanel::resizeEvent(QResizeEvent* event)
{
    host::UserControl::resizeEvent(event);
    // Pixel resizes from the host also relay the title bar.
    layoutTitle();
}

// --- design frame ------------------------------------------------------------------------

void ZorPanel::FitFocusFrame()
{
    const QRectF shape = background_->twipGeometry();
    const int handle = designFrame_->HandleWidthHeight();
    // The shape's size is rounded to qint16 for SetSize, while its position below is truncated by
    // int().
    designFrame_->SetSize(
        host::roundedToInt16(shape.width()), host::roundedToInt16(shape.height()));
    QRect frame = designFrame_->twipGeometry();
    // The frame's top-left sits one handle width up and to the left of the shape's.
    frame.moveTopLeft(QPoint(int(shape.left()) - handle, int(shape.top()) - handle));
    designFrame_->setTwipGeometry(frame);
}

void ZorPanel::onFrameResized(qint16 left, qint16 top, qint16 innerWidth, qint16 innerHeight)
{
    // The frame reports the shape's new inner rectangle in twips, and the shape takes it as is.
    background_->setTwipGeometry(QRectF(left, top, innerWidth, innerHeight));
    // The stored state as a whole is out of date.
    emit PropertyChanged(QString());
}

// --- surface and background shape -------------------------------------------------------

bool ZorPanel::Enabled() const
{
    // Qt sets WA_ForceDisabled only when this widget itself was disabled, so a panel inside a
    // disabled parent still reports true.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void ZorPanel::setEnabled(bool value)
{
    QWidget::setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

double ZorPanel::borderTwips() const
{
    // A bordered panel gives up one pixel on each side, expressed here in twips for the title
    // layout.
    return borderStyle_ == ZorBorderStyle::none ? 0.0 : Twips::perPixel(this);
}

void ZorPanel::applySurfaceLook()
{
    const int border = borderStyle_ == ZorBorderStyle::none ? 0 : 1;
    // The one-pixel margin keeps the title bar off the drawn border.
    setContentsMargins(border, border, border, border);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, host::ColorValue::toQColor(backColor_));
    setPalette(colors);
    // A BackStyle of 0 leaves the back colour unpainted; any other value fills it.
    setAutoFillBackground(backStyle_ != 0);
    update();
}

void ZorPanel::paintEvent(QPaintEvent*)
{
    // Without a border nothing is drawn; the fill comes from autoFillBackground.
    if (borderStyle_ == ZorBorderStyle::none)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // The rectangle is shrunk by one because a one-pixel pen on a QRect reaches one pixel past its
    // right and bottom edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ZorPanel::setBorderStyle(qint16 value)
{
    borderStyle_ = ZorBorderStyle(value);
    applySurfaceLook();
    // A border change alters the inner size, so the title is laid out again.
    layoutTitle();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void ZorPanel::setBackColor(host::OleColor value)
{
    backColor_ = value;
    applySurfaceLook();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void ZorPanel::setBackStyle(qint16 value)
{
    backStyle_ = value;
    applySurfaceLook();
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

qint16 ZorPanel::BackGroundLeft() const
{
    // Each edge is published as qint16, rounded from the shape's twip rectangle.
    return host::roundedToInt16(background_->twipGeometry().left());
}

qint16 ZorPanel::BackGroundTop() const
{
    return host::roundedToInt16(background_->twipGeometry().top());
}

qint16 ZorPanel::BackGroundWidth() const
{
    return host::roundedToInt16(background_->twipGeometry().width());
}

qint16 ZorPanel::BackGroundHeight() const
{
    return host::roundedToInt16(background_->twipGeometry().height());
}

void ZorPanel::setBackGroundEdge(const std::function<void(QRectF&)>& change, const char* key)
{
    // The change is applied to the current rectangle, so the other edges keep their values.
    // Setting the width to 2000 on (600, 300, 3015, 1575) gives (600, 300, 2000, 1575).
    QRectF shape = background_->twipGeometry();
    change(shape);
    background_->setTwipGeometry(shape);
    emit PropertyChanged(QString::fromLatin1(key));
}

void ZorPanel::setBackGroundLeft(qint16 value)
{
    setBackGroundEdge([value](QRectF& shape) { shape.moveLeft(value); }, "BackGroundLeft");
}

void ZorPanel::setBackGroundTop(qint16 value)
{
    setBackGroundEdge([value](QRectF& shape) { shape.moveTop(value); }, "BackGroundTop");
}

void ZorPanel::setBackGroundWidth(qint16 value)
{
    setBackGroundEdge([value](QRectF& shape) { shape.setWidth(value); }, "BackGroundWidth");
}

void ZorPanel::setBackGroundHeight(qint16 value)
{
    setBackGroundEdge([value](QRectF& shape) { shape.setHeight(value); }, "BackGroundHeight");
}

host::OleColor ZorPanel::BackGroundColor() const
{
    return background_->color();
}

void ZorPanel::setBackGroundColor(host::OleColor value)
{
    // The shape repaints itself in setColor; the panel only reports the change.
    background_->setColor(value);
    emit PropertyChanged(QStringLiteral("BackGroundColor"));
}

qint16 ZorPanel::BackGroundShape() const
{
    return background_->shape();
}

void ZorPanel::setBackGroundShape(qint16 value)
{
    background_->setShape(value);
    emit PropertyChanged(QStringLiteral("BackGroundShape"));
}
