#include "ZorPanel.h"

#include "PanelBackground.h"

#include "frame/ControlRegistrar.h"
#include "gradient_button/ZorColorfulControl.h"
#include "host/NumberRounding.h"
#include "resize_frame/FocusRect.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

const zor::ControlRegistrar<ZorPanel> registrar;

constexpr int expanded = 0;
constexpr int collapsed = 1;

const char* const defaultCaption = "ZorPanel";

qint16 rounded16(double value)
{
    return qint16(host::roundHalfEven(value));
}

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

const host::MemberTable& ZorPanel::memberTable() const
{
    using host::MemberAccess;
    static const host::MemberTable table {
        { "PanelPosition", MemberAccess::ReadWrite, 0x6803000C },
        { "TitleHieght", MemberAccess::ReadWrite, 0x6803000B },
        { "TitleWidth", MemberAccess::ReadWrite, 0x6803000A },
        { "Caption", MemberAccess::ReadWrite, 0x68030009 },
        { "State", MemberAccess::ReadWrite, 0x68030008 },
        { "Enabled", MemberAccess::ReadWrite, host::DispId::Enabled },
        { "BorderStyle", MemberAccess::ReadWrite, 0x68030007 },
        { "BackColor", MemberAccess::ReadWrite, host::DispId::BackColor },
        { "BackStyle", MemberAccess::ReadWrite, 0x68030006 },
        { "BackGroundLeft", MemberAccess::ReadWrite, 0x68030005 },
        { "BackGroundTop", MemberAccess::ReadWrite, 0x68030004 },
        { "BackGroundWidth", MemberAccess::ReadWrite, 0x68030003 },
        { "BackGroundHeight", MemberAccess::ReadWrite, 0x68030002 },
        { "BackGroundColor", MemberAccess::ReadWrite, 0x68030001 },
        { "BackGroundShape", MemberAccess::ReadWrite, 0x68030000 },
        { "DisplayContainedControls", MemberAccess::Method, 0x6003000F },
    };
    return table;
}

// --- lifecycle ---------------------------------------------------------------------

void ZorPanel::InitProperties()
{
    m_panelPosition = 0;
    m_titleBar->setCaption(AmbientDisplayName());
    m_backColor = AmbientBackColor();
    m_title = PanelTitleSize();
    m_titleBar->resize(TwipPlacement::toPixels(m_title.width, this),
        TwipPlacement::toPixels(m_title.height, this));
    m_state = expanded;
    m_borderStyle = 0;
    applySurfaceLook();
    layoutTitle();
    // A frame for placing the shape belongs to the form designer only.
    m_designFrame->setVisible(!AmbientUserMode());
}

void ZorPanel::ReadProperties(host::PropertyBag& bag)
{
    using host::PropertyValue;
    m_fullSize.height
        = bag.ReadProperty(QStringLiteral("MaximumHeight"), m_fullSize.height).toInt32();
    m_fullSize.width = bag.ReadProperty(QStringLiteral("MaximumWidth"), m_fullSize.width).toInt32();
    m_panelPosition = bag.ReadProperty(QStringLiteral("PanelPosition"), 0).toInt32();
    m_title.height = bag.ReadProperty(QStringLiteral("TitleHieght"), 315).toInt32();
    m_title.width = bag.ReadProperty(QStringLiteral("TitleWidth"), 600).toInt32();
    m_titleBar->setCaption(bag.ReadProperty(QStringLiteral("Caption"), defaultCaption).toText());
    m_state = bag.ReadProperty(QStringLiteral("State"), expanded).toInt32();
    m_borderStyle = bag.ReadProperty(QStringLiteral("BorderStyle"), qint16(0)).toInt16();
    m_backColor
        = bag.ReadProperty(QStringLiteral("BackColor"), PropertyValue::colour(DefaultBackColor))
              .toColour();
    m_backStyle = bag.ReadProperty(QStringLiteral("BackStyle"), qint16(1)).toInt16();
    applySurfaceLook();
    QRectF shape;
    shape.setLeft(bag.ReadProperty(QStringLiteral("BackGroundLeft"), 0).toSingle());
    shape.setTop(bag.ReadProperty(QStringLiteral("BackGroundTop"), 0).toSingle());
    shape.setWidth(bag.ReadProperty(QStringLiteral("BackGroundWidth"), 0).toSingle());
    shape.setHeight(bag.ReadProperty(QStringLiteral("BackGroundHeight"), 0).toSingle());
    m_background->setTwipGeometry(shape);
    m_background->setColor(bag.ReadProperty(QStringLiteral("BackGroundColor"),
                                  PropertyValue::colour(DefaultBackGroundColor))
                               .toColour());
    m_background->setShape(
        bag.ReadProperty(QStringLiteral("BackGroundShape"), qint16(0)).toInt16());

    layoutTitle();
    if (AmbientUserMode())
        m_designFrame->hide();
    else
        FitFocusFrame();
}

void ZorPanel::WriteProperties(host::PropertyBag& bag)
{
    using host::PropertyValue;
    const QRect outer = twipGeometry();
    const QRectF shape = m_background->twipGeometry();
    bag.WriteProperty(QStringLiteral("PanelPosition"), m_panelPosition, 0);
    bag.WriteProperty(QStringLiteral("TitleHieght"), m_title.height, 315);
    bag.WriteProperty(QStringLiteral("TitleWidth"), m_title.width, 600);
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), defaultCaption);
    bag.WriteProperty(QStringLiteral("State"), m_state, expanded);
    bag.WriteProperty(QStringLiteral("MaximumHeight"), m_fullSize.height, outer.height());
    bag.WriteProperty(QStringLiteral("MaximumWidth"), m_fullSize.width, outer.width());
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_borderStyle, qint16(0));
    bag.WriteProperty(QStringLiteral("BackColor"), PropertyValue::colour(m_backColor),
        PropertyValue::colour(DefaultBackColor));
    bag.WriteProperty(QStringLiteral("BackStyle"), m_backStyle, qint16(1));
    bag.WriteProperty(QStringLiteral("BackGroundLeft"), float(shape.left()), 0);
    bag.WriteProperty(QStringLiteral("BackGroundTop"), float(shape.top()), 0);
    bag.WriteProperty(QStringLiteral("BackGroundWidth"), float(shape.width()), 0);
    bag.WriteProperty(QStringLiteral("BackGroundHeight"), float(shape.height()), 0);
    bag.WriteProperty(QStringLiteral("BackGroundColor"), PropertyValue::colour(BackGroundColor()),
        PropertyValue::colour(DefaultBackGroundColor));
    bag.WriteProperty(QStringLiteral("BackGroundShape"), BackGroundShape(), qint16(0));
}

// --- title bar ---------------------------------------------------------------------------

void ZorPanel::layoutTitle()
{
    const double border = borderTwips();
    const QSizeF inner(outerWidth() - 2 * border, outerHeight() - 2 * border);
    const std::optional<QPointF> at = PanelMotion::titlePosition(m_panelPosition, inner, m_title);
    const QPoint origin = contentsRect().topLeft();
    const QPoint topLeft = at ? origin
            + QPoint(TwipPlacement::toPixels(at->x(), this), TwipPlacement::toPixels(at->y(), this))
                              : m_titleBar->pos();
    m_titleBar->setGeometry(QRect(topLeft,
        QSize(TwipPlacement::toPixels(m_title.width, this),
            TwipPlacement::toPixels(m_title.height, this))));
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
    emit Click();
    if (m_state == expanded) {
        emit BeforStateChanged(expanded, collapsed);
        setState(collapsed);
        emit AfterStateChanged(expanded, collapsed);
    } else {
        emit BeforStateChanged(m_state, expanded);
        setState(expanded);
        emit AfterStateChanged(collapsed, expanded);
    }
}

// --- collapsing and expanding -----------------------------------------------------------

void ZorPanel::setState(int value)
{
    // A panel already in the asked state stays where it is: collapsing it again would
    // record its title-bar size as its full size.
    const bool repeated = (value == expanded) == (m_state == expanded);
    m_state = value;
    emit PropertyChanged(QStringLiteral("State"));
    if (value == expanded) {
        emit BeforStateChanged(collapsed, expanded);
        if (!repeated)
            ExpandPanel();
        emit AfterStateChanged(collapsed, expanded);
    } else {
        emit BeforStateChanged(expanded, collapsed);
        if (!repeated)
            CollapsePanel();
        emit AfterStateChanged(expanded, collapsed);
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
    m_designFrame->SetSize(rounded16(shape.width()), rounded16(shape.height()));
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
    return m_borderStyle == 0 ? 0.0 : TwipPlacement::twipsPerPixel(this);
}

void ZorPanel::applySurfaceLook()
{
    const int border = m_borderStyle == 0 ? 0 : 1;
    setContentsMargins(border, border, border, border);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, host::ColorValue::toQColor(m_backColor));
    setPalette(colors);
    setAutoFillBackground(m_backStyle != 0);
    update();
}

void ZorPanel::paintEvent(QPaintEvent*)
{
    if (m_borderStyle == 0)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ZorPanel::setBorderStyle(qint16 value)
{
    m_borderStyle = value;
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
    return rounded16(m_background->twipGeometry().left());
}

qint16 ZorPanel::BackGroundTop() const
{
    return rounded16(m_background->twipGeometry().top());
}

qint16 ZorPanel::BackGroundWidth() const
{
    return rounded16(m_background->twipGeometry().width());
}

qint16 ZorPanel::BackGroundHeight() const
{
    return rounded16(m_background->twipGeometry().height());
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
