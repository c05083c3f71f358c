#include "ZorPanel.h"

#include "PanelBackground.h"

#include "frame/ControlRegistrar.h"
#include "gradient_button/ZorColorfulControl.h"
#include "host/NumberRounding.h"
#include "host/PropertyTable.h"
#include "host/Twips.h"
#include "resize_frame/FocusRect.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

namespace {

const zor::ControlRegistrar<ZorPanel> registrar;

constexpr StateEnum expanded = StateEnum::StateMaximized;
constexpr StateEnum collapsed = StateEnum::StateMinimized;

const char* const defaultCaption = "ZorPanel";

} // namespace

ZorPanel::ZorPanel(QWidget* parent)
    : host::UserControl(parent)
    , m_placement(this)
    , m_designFrame(new FocusRect(this))
    , m_titleBar(new ZorColorfulControl(this))
    , m_background(new PanelBackground(this))
{
    m_designFrame->setObjectName(QStringLiteral("FocusRect1"));
    m_titleBar->setObjectName(QStringLiteral("Title"));
    m_background->setObjectName(QStringLiteral("BackGround"));
    markOwnWidget(m_designFrame);
    markOwnWidget(m_titleBar);
    markOwnWidget(m_background);

    m_designFrame->setTwipGeometry(QRect(480, 180, 3255, 1815));
    m_titleBar->setStartColor(0xFFFFFF);
    m_titleBar->setStopColor(0xFF);
    m_titleBar->setCaption(QString::fromLatin1(defaultCaption));
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setPointSizeF(8.25);
    m_titleBar->setFont(titleFont);
    m_titleBar->setImageVisible(false);
    m_background->setTwipGeometry(QRectF(600, 300, 3015, 1575));

    connect(m_titleBar, &ZorColorfulControl::Click, this, &ZorPanel::onTitleClicked);
    connect(m_designFrame, &FocusRect::ResizeCompleted, this, &ZorPanel::onFrameResized);
    connect(m_designFrame, &FocusRect::Draging, this, qOverload<>(&QWidget::update));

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
    const auto colour = [](host::OleColor value) { return PropertyValue::colour(value); };
    // The background shape's four edges are restored one by one onto its current place.
    const auto shapeEdge
        = [](const char* name, int dispid, qint16 (Z::*get)() const, void (Z::*put)(qint16),
              qreal (QRectF::*read)() const, void (QRectF::*write)(qreal)) {
              return P::readWrite(name, dispid, get, put)
                  .stored(
                      name, constantValue(0),
                      [read](const Z& z) {
                          return PropertyValue(float((z.m_background->twipGeometry().*read)()));
                      },
                      [write](Z& z, const PropertyValue& v) {
                          QRectF shape = z.m_background->twipGeometry();
                          (shape.*write)(v.toSingle());
                          z.m_background->setTwipGeometry(shape);
                      });
          };
    // Restoring puts values straight into the fields and widgets, so that it reports no
    // changes. The recorded full size is restored first and saved after the state.
    static const host::PropertyTable<ZorPanel> table {
        P::readWrite("PanelPosition", 0x6803000C, &Z::PanelPosition, &Z::setPanelPosition)
            .stored(
                "PanelPosition", constantValue(int(ZorPosition::TopLeft)),
                [](const Z& z) { return PropertyValue(z.m_panelPosition); },
                [](Z& z, const PropertyValue& v) { z.m_panelPosition = v.toInt32(); }),
        P::readWrite("TitleHieght", 0x6803000B, &Z::TitleHieght, &Z::setTitleHieght)
            .stored(
                "TitleHieght", constantValue(PanelTitleSize().height),
                [](const Z& z) { return PropertyValue(z.m_title.height); },
                [](Z& z, const PropertyValue& v) { z.m_title.height = v.toInt32(); }),
        P::readWrite("TitleWidth", 0x6803000A, &Z::TitleWidth, &Z::setTitleWidth)
            .stored(
                "TitleWidth", constantValue(PanelTitleSize().width),
                [](const Z& z) { return PropertyValue(z.m_title.width); },
                [](Z& z, const PropertyValue& v) { z.m_title.width = v.toInt32(); }),
        P::readWrite("Caption", 0x68030009, &Z::Caption, &Z::setCaption)
            .stored(
                "Caption", constantValue(defaultCaption),
                [](const Z& z) { return PropertyValue(z.Caption()); },
                [](Z& z, const PropertyValue& v) { z.m_titleBar->setCaption(v.toText()); }),
        P::readWrite("State", 0x68030008, &Z::State, &Z::setState)
            .stored(
                "State", constantValue(int(expanded)),
                [](const Z& z) { return PropertyValue(int(z.m_state)); },
                [](Z& z, const PropertyValue& v) { z.m_state = StateEnum(v.toInt32()); }),
        P::storedOnly()
            .stored(
                "MaximumHeight", [](const Z& z) { return PropertyValue(z.m_fullSize.height); },
                [](const Z& z) { return PropertyValue(z.m_fullSize.height); },
                [](Z& z, const PropertyValue& v) {
                    z.m_fullSize.height = PanelFullSize::bounded(v.toInt32());
                })
            .savedAgainst([](const Z& z) { return PropertyValue(z.twipGeometry().height()); })
            .restored(P::Restored::First),
        P::storedOnly()
            .stored(
                "MaximumWidth", [](const Z& z) { return PropertyValue(z.m_fullSize.width); },
                [](const Z& z) { return PropertyValue(z.m_fullSize.width); },
                [](Z& z, const PropertyValue& v) {
                    z.m_fullSize.width = PanelFullSize::bounded(v.toInt32());
                })
            .savedAgainst([](const Z& z) { return PropertyValue(z.twipGeometry().width()); })
            .restored(P::Restored::First),
        P::readWrite("Enabled", host::DispId::Enabled, &Z::Enabled, &Z::setEnabled),
        P::readWrite("BorderStyle", 0x68030007, &Z::BorderStyle, &Z::setBorderStyle)
            .stored(
                "BorderStyle", constantValue(qint16(ZorBorderStyle::none)),
                [](const Z& z) { return PropertyValue(z.BorderStyle()); },
                [](Z& z, const PropertyValue& v) {
                    z.m_borderStyle = ZorBorderStyle(v.toInt16());
                }),
        P::readWrite("BackColor", host::DispId::BackColor, &Z::BackColor, &Z::setBackColor)
            .stored(
                "BackColor", constantValue(colour(DefaultBackColor)),
                [colour](const Z& z) { return colour(z.m_backColor); },
                [](Z& z, const PropertyValue& v) { z.m_backColor = v.toColour(); }),
        P::readWrite("BackStyle", 0x68030006, &Z::BackStyle, &Z::setBackStyle)
            .stored(
                "BackStyle", constantValue(qint16(1)),
                [](const Z& z) { return PropertyValue(z.m_backStyle); },
                [](Z& z, const PropertyValue& v) {
                    z.m_backStyle = v.toInt16();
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
                [](Z& z, const PropertyValue& v) { z.m_background->setColor(v.toColour()); }),
        P::readWrite("BackGroundShape", 0x68030000, &Z::BackGroundShape, &Z::setBackGroundShape)
            .stored(
                "BackGroundShape", constantValue(qint16(0)),
                [](const Z& z) { return PropertyValue(z.BackGroundShape()); },
                [](Z& z, const PropertyValue& v) { z.m_background->setShape(v.toInt16()); }),
        P::method("DisplayContainedControls", 0x6003000F),
    };
    return table;
}

const host::MemberTable& ZorPanel::memberTable() const
{
    return properties().members();
}

// --- lifecycle ---------------------------------------------------------------------

void ZorPanel::InitProperties()
{
    m_panelPosition = int(ZorPosition::TopLeft);
    m_titleBar->setCaption(AmbientDisplayName());
    m_backColor = AmbientBackColor();
    m_title = PanelTitleSize();
    m_titleBar->resize(Twips::toPixels(m_title.width, this), Twips::toPixels(m_title.height, this));
    m_state = expanded;
    m_borderStyle = ZorBorderStyle::none;
    applySurfaceLook();
    layoutTitle();
    // A frame for placing the shape belongs to the form designer only.
    m_designFrame->setVisible(!AmbientUserMode());
}

void ZorPanel::ReadProperties(host::PropertyBag& bag)
{
    properties().restore(*this, bag);
    layoutTitle();
    if (AmbientUserMode())
        m_designFrame->hide();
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
    const double border = borderTwips();
    const QSizeF inner(outerWidth() - 2 * border, outerHeight() - 2 * border);
    const std::optional<QPointF> at = PanelMotion::titlePosition(m_panelPosition, inner, m_title);
    const QPoint origin = contentsRect().topLeft();
    const QPoint topLeft = at
        ? origin + QPoint(Twips::toPixels(at->x(), this), Twips::toPixels(at->y(), this))
        : m_titleBar->pos();
    m_titleBar->setGeometry(QRect(topLeft,
        QSize(Twips::toPixels(m_title.width, this), Twips::toPixels(m_title.height, this))));
}

void ZorPanel::setPanelPosition(int value)
{
    m_panelPosition = value;
    layoutTitle();
    emit PropertyChanged(QStringLiteral("PanelPosition"));
}

void ZorPanel::setTitleHieght(int value)
{
    m_title.height = value;
    layoutTitle();
    emit PropertyChanged(QStringLiteral("TitleHieght"));
}

void ZorPanel::setTitleWidth(int value)
{
    m_title.width = value;
    layoutTitle();
    emit PropertyChanged(QStringLiteral("TitleWidth"));
}

QString ZorPanel::Caption() const
{
    return m_titleBar->Caption();
}

void ZorPanel::setCaption(const QString& value)
{
    m_titleBar->setCaption(value);
    emit PropertyChanged(QStringLiteral("Caption"));
}

void ZorPanel::onTitleClicked()
{
    // The host's Click handler may delete the panel (a "Close" button on the form).
    const QPointer<ZorPanel> alive(this);
    emit Click();
    if (!alive)
        return;
    if (m_state == expanded) {
        emit BeforStateChanged(int(expanded), int(collapsed));
        setState(int(collapsed));
        emit AfterStateChanged(int(expanded), int(collapsed));
    } else {
        emit BeforStateChanged(int(m_state), int(expanded));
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
    const bool repeated = (state == expanded) == (m_state == expanded);
    m_state = state;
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
    m_fullSize = PanelMotion::collapse(*this, m_panelPosition, m_title);
    m_state = collapsed;
    DisplayContainedControls(false);
}

void ZorPanel::ExpandPanel()
{
    // Without a recorded full size (a panel read back collapsed but without it) there is
    // nothing to grow to, so the panel keeps its size.
    if (m_fullSize.isRecorded())
        PanelMotion::expand(*this, m_panelPosition, m_fullSize, m_title);
    m_state = expanded;
    DisplayContainedControls(true);
}

void ZorPanel::DisplayContainedControls(bool Value)
{
    for (QWidget* control : ContainedControls())
        control->setVisible(Value);
}

void ZorPanel::setTwipGeometry(const QRect& twips)
{
    m_placement.setTwips(twips);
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
    m_placement.setTwips(geometry);
}

void ZorPanel::setTitleVisible(bool visible)
{
    m_titleBar->setVisible(visible);
}

void ZorPanel::resizeEvent(QResizeEvent* event)
{
    host::UserControl::resizeEvent(event);
    layoutTitle();
}

// --- design frame ------------------------------------------------------------------------

void ZorPanel::FitFocusFrame()
{
    const QRectF shape = m_background->twipGeometry();
    const int handle = m_designFrame->HandleWidthHeight();
    m_designFrame->SetSize(
        host::roundedToInt16(shape.width()), host::roundedToInt16(shape.height()));
    QRect frame = m_designFrame->twipGeometry();
    frame.moveTopLeft(QPoint(int(shape.left()) - handle, int(shape.top()) - handle));
    m_designFrame->setTwipGeometry(frame);
}

void ZorPanel::onFrameResized(qint16 left, qint16 top, qint16 innerWidth, qint16 innerHeight)
{
    m_background->setTwipGeometry(QRectF(left, top, innerWidth, innerHeight));
    // The stored state as a whole is out of date.
    emit PropertyChanged(QString());
}

// --- surface and background shape -------------------------------------------------------

bool ZorPanel::Enabled() const
{
    return !testAttribute(Qt::WA_ForceDisabled);
}

void ZorPanel::setEnabled(bool value)
{
    QWidget::setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

double ZorPanel::borderTwips() const
{
    return m_borderStyle == ZorBorderStyle::none ? 0.0 : Twips::perPixel(this);
}

void ZorPanel::applySurfaceLook()
{
    const int border = m_borderStyle == ZorBorderStyle::none ? 0 : 1;
    setContentsMargins(border, border, border, border);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, host::ColorValue::toQColor(m_backColor));
    setPalette(colors);
    setAutoFillBackground(m_backStyle != 0);
    update();
}

void ZorPanel::paintEvent(QPaintEvent*)
{
    if (m_borderStyle == ZorBorderStyle::none)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ZorPanel::setBorderStyle(qint16 value)
{
    m_borderStyle = ZorBorderStyle(value);
    applySurfaceLook();
    layoutTitle();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void ZorPanel::setBackColor(host::OleColor value)
{
    m_backColor = value;
    applySurfaceLook();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void ZorPanel::setBackStyle(qint16 value)
{
    m_backStyle = value;
    applySurfaceLook();
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

qint16 ZorPanel::BackGroundLeft() const
{
    return host::roundedToInt16(m_background->twipGeometry().left());
}

qint16 ZorPanel::BackGroundTop() const
{
    return host::roundedToInt16(m_background->twipGeometry().top());
}

qint16 ZorPanel::BackGroundWidth() const
{
    return host::roundedToInt16(m_background->twipGeometry().width());
}

qint16 ZorPanel::BackGroundHeight() const
{
    return host::roundedToInt16(m_background->twipGeometry().height());
}

void ZorPanel::setBackGroundEdge(const std::function<void(QRectF&)>& change, const char* key)
{
    QRectF shape = m_background->twipGeometry();
    change(shape);
    m_background->setTwipGeometry(shape);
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
    return m_background->color();
}

void ZorPanel::setBackGroundColor(host::OleColor value)
{
    m_background->setColor(value);
    emit PropertyChanged(QStringLiteral("BackGroundColor"));
}

qint16 ZorPanel::BackGroundShape() const
{
    return m_background->shape();
}

void ZorPanel::setBackGroundShape(qint16 value)
{
    m_background->setShape(value);
    emit PropertyChanged(QStringLiteral("BackGroundShape"));
}
