/*
 * Builds a page that creates the record navigator from the control library, places a label and an
 * editing widget for each entry of fieldDesigns inside it, and binds those widgets to the current
 * record through the navigator's Bindings object. The constructor works in this order: it lays out
 * the connection and record-source boxes, creates the navigator, places the fields, then makes the
 * sample file and opens it. The Open button later calls openRecordSource again to reopen and
 * rebind. Events of attached controls become timestamped lines on eventRaised. Problems go to the
 * message label and also, prefixed with "!!", to that signal.
 */
#include "NavigatorPage.h"

#include "ControlLibrary.h"
#include "EventRelay.h"
#include "SampleTable.h"
#include "host/UserControl.h"
#include "recordset/Error.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString NavigatorClassId = QStringLiteral("{E6218668-E1DD-4174-84D8-98EC089763DD}");
const QString TextClassId = QStringLiteral("{B69924ED-3265-4432-BF53-005345C37179}");
// Passed unchanged to each text control's DataType property in placeFields.
constexpr int TextWithNumbers = 1;
constexpr int NumberOnly = 2;

// The sample's columns, each with the kind of typed text field that edits it.
struct FieldDesign
{
    // Column name in the record source. It also forms the object names "lbl" + field and "txt" +
    // field, and it is the key that field() looks up.
    const char* field;
    const char* label;
    int dataType; // -1: a check box
};
constexpr FieldDesign fieldDesigns[] = {
    { "ProductName", "Product", TextWithNumbers },
    { "Category", "Category", TextWithNumbers },
    { "Quantity", "Quantity", NumberOnly },
    { "UnitPrice", "Unit price", TextWithNumbers },
    { "Added", "Added (yyyy-mm-dd)", TextWithNumbers },
    { "Discontinued", "Discontinued", -1 },
};

// Positions inside the navigator. Text fields start at x 160 and the first row at y 14, with each
// row 30 lower, so the sixth row sits at 14 + 5 * 30 = 164.
constexpr int FieldLeft = 160;
constexpr int FieldTop = 14;
constexpr int FieldPitch = 30;

// Shows a rec::Error with its number and description. Any other exception falls back to what(),
// read in the local 8-bit encoding.
QString errorText(const std::exception& error)
{
    if (const auto* platformError = dynamic_cast<const rec::Error*>(&error))
        return QStringLiteral("Error Number %1: %2")
            .arg(platformError->number())
            .arg(platformError->description());
    return QString::fromLocal8Bit(error.what());
}

} // namespace

NavigatorPage::NavigatorPage(ControlLibrary& library, const QString& samplePath, QWidget* parent)
    : QWidget(parent)
    , relay_(new EventRelay(
          [this](QObject* control, const QString& event, const QStringList& arguments) {
              // The relay calls this for each event of an attached control. A control named
              // txtQuantity raising Change with no arguments gives the time to milliseconds, two
              // spaces, then "txtQuantity.Change()".
              emit eventRaised(
                  QStringLiteral("%1  %2.%3(%4)")
                      .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")),
                          control->objectName(), event, arguments.join(QLatin1String(", "))));
          },
          this))
    , connection_(new QLineEdit)
    , source_(new QLineEdit)
    , message_(new QLabel)
{
    connection_->setObjectName(QStringLiteral("txtConnectionString"));
    source_->setObjectName(QStringLiteral("txtRecordSelector"));
    message_->setObjectName(QStringLiteral("lblMessage"));
    message_->setWordWrap(true);
    auto* open = new QPushButton(QStringLiteral("&Open"));
    open->setObjectName(QStringLiteral("cmdOpen"));
    connect(open, &QPushButton::clicked, this, &NavigatorPage::openRecordSource);

    auto* sourceForm = new QFormLayout;
    sourceForm->addRow(QStringLiteral("Connection string:"), connection_);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(source_, 1);
    sourceRow->addWidget(open);
    sourceForm->addRow(QStringLiteral("Record source:"), sourceRow);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sourceForm);
    layout->addWidget(message_);

    // Created with the page as parent. A result that is not a host::UserControl is deleted, and
    // the page keeps only the boxes and the message with navigator_ null, so openRecordSource then
    // returns false.
    QWidget* created = library.create(NavigatorClassId, this);
    if (!created || !created->inherits("host::UserControl")) {
        delete created;
        showProblem(
            QStringLiteral("The record navigator is not available: ") + library.errorString());
        layout->addStretch(1);
        return;
    }
    navigator_ = static_cast<host::UserControl*>(created);
    navigator_->setObjectName(QStringLiteral("ZorvantDataObject1"));
    // Height leaves room for every field row and 60 pixels more: 14 + 30 * 6 + 60 = 254 for the
    // six designs.
    navigator_->setMinimumHeight(FieldTop + FieldPitch * int(std::size(fieldDesigns)) + 60);
    // Never narrower than its bar, so the whole bar shows.
    if (QWidget* bar = navigator_->findChild<QWidget*>(QStringLiteral("BackGround")))
        navigator_->setMinimumWidth(bar->width());
    // Only the navigator is attached here; text controls are attached one by one in placeFields.
    relay_->attach(navigator_);
    layout->addWidget(navigator_);
    layout->addStretch(1);
    // Must follow the assignment of navigator_, since each field becomes a contained control of
    // it.
    placeFields(library);

    // The sample file is made only when missing. If making it fails, both boxes stay empty, the
    // fields stay placed but unbound, and the reason goes to the message line.
    try {
        SampleTable::ensure(samplePath);
        connection_->setText(SampleTable::connectionText(samplePath));
        source_->setText(SampleTable::recordSource());
        openRecordSource();
    } catch (const std::exception& error) {
        showProblem(QStringLiteral("The sample table cannot be made: ") + errorText(error));
    }
}

// Walks fieldDesigns top to bottom and gives each entry a label and an editing widget inside the
// navigator. It records in fields_ each widget together with the property that carries its value:
// "checked" for the check box, "Text" for a text control.
void NavigatorPage::placeFields(ControlLibrary& library)
{
    int top = FieldTop;
    for (const FieldDesign& design : fieldDesigns) {
        auto* label = new QLabel(QString::fromLatin1(design.label));
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(design.field));
        label->setGeometry(12, top + 3, FieldLeft - 16, 20);
        label->setProperty("Tag", QStringLiteral("Exempt: labels stay as they are"));
        navigator_->addContainedControl(label);

        QWidget* widget = nullptr;
        const char* property = "Text";
        if (design.dataType < 0) {
            widget = new QCheckBox;
            property = "checked";
        } else {
            // Created without a parent; addContainedControl places it below. A null result skips
            // the rest of the row, so that column is neither bound nor found by field().
            widget = library.create(TextClassId, nullptr);
            // A created widget that is not a host::UserControl is still placed and bound, only
            // without DataType, MaxLength or relayed events.
            if (auto* text = widget && widget->inherits("host::UserControl")
                    ? static_cast<host::UserControl*>(widget)
                    : nullptr) {
                text->putProperty(QStringLiteral("DataType"), design.dataType);
                text->putProperty(QStringLiteral("MaxLength"), 40);
                relay_->attach(text);
            }
        }
        if (!widget)
            continue;
        widget->setObjectName(QStringLiteral("txt") + QLatin1String(design.field));
        widget->setGeometry(FieldLeft, top, 260, 24);
        navigator_->addContainedControl(widget);
        fields_.append({ design.field, design.label, widget, property });
        top += FieldPitch;
    }
}

// Linear search by exact column name. Returns null for a name outside fieldDesigns, or for a
// column whose widget could not be created.
QWidget* NavigatorPage::field(const QString& fieldName) const
{
    for (const BoundField& bound : fields_)
        if (fieldName == QLatin1String(bound.field))
            return bound.widget;
    return nullptr;
}

bool NavigatorPage::openRecordSource()
{
    if (!navigator_)
        return false;
    // Both are reset first, so they describe only this attempt.
    message_->clear();
    unbound_.clear();
    auto* bindings = navigator_->getProperty(QStringLiteral("Bindings")).value<QObject*>();
    // The fields of one record source may be missing from the next: bind afresh.
    QMetaObject::invokeMethod(bindings, "Clear");
    try {
        // Naming the connection opens it with the record source named before, which
        // may belong to the old connection: only the second step has to succeed.
        try {
            // Only rec::Error is swallowed here; any other exception reaches the outer handler.
            navigator_->putProperty(QStringLiteral("ConnectionString"), connection_->text());
        } catch (const rec::Error&) { }
        navigator_->putProperty(QStringLiteral("RecordSelector"), source_->text());
    } catch (const std::exception& error) {
        showProblem(QStringLiteral("The record source cannot be opened: ") + errorText(error));
        return false;
    }
    // Each field is added on its own, so a column the source lacks only lands in unbound_ and the
    // others still bind. For example, a source without Category leaves five of the six bound.
    for (const BoundField& bound : fields_) {
        try {
            QMetaObject::invokeMethod(bindings, "Add", Q_ARG(QObject*, bound.widget),
                Q_ARG(QString, QString::fromLatin1(bound.property)),
                Q_ARG(QString, QString::fromLatin1(bound.field)));
        } catch (const std::exception&) {
            unbound_.append(QString::fromLatin1(bound.field));
        }
    }
    if (!unbound_.isEmpty())
        message_->setText(QStringLiteral("Not in this record source, left unbound: ")
            + unbound_.join(QLatin1String(", ")));
    // True even when some fields stayed unbound; callers read unboundFields() for those.
    return true;
}

// Shows the text in the message line and also logs it through eventRaised.
void NavigatorPage::showProblem(const QString& message)
{
    message_->setText(message);
    emit eventRaised(QStringLiteral("!! ") + message);
}
