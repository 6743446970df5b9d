/*
 * Builds the box of an input condition: a read-only measurement field that opens a selection
 * dialog when clicked, and combo boxes for the condition kind and the source node. Each combo item
 * carries its code as data, and the getters return that data. Channel and measurement are held in
 * members, zero-based, and shown one-based in the field's text. Box changes, including those made
 * by the setters, and an accepted dialog emit configChanged; setMeasurement does not.
 */
#include "inputconditionwidgetitem.h"

#include "logicelement.h"
#include "measurementselctiondialog.h"
#include "schemelayout.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kWidth = SchemeLayout::ConditionWidth;
constexpr int kMeasurementMinWidth = 185;
constexpr int kLineEditPadding = 12; // frame and inner margins of a line edit

// Pairs an untranslated text, marked for this class's translation context, with the code stored as
// the item's data.
struct ConditionItem
{
    const char* text;
    t_common_logic_element_type code;
};
// The order here is the order in the box, so Alert, at index 0, is the default choice.
const ConditionItem kConditions[] = {
    {QT_TRANSLATE_NOOP("InputConditionWidgetItem", "Alert"), LOGIC_ELEMENT_ALERT},
    {QT_TRANSLATE_NOOP("InputConditionWidgetItem", "Danger"), LOGIC_ELEMENT_DANGER},
    {QT_TRANSLATE_NOOP("InputConditionWidgetItem", "Failure"), LOGIC_ELEMENT_FAILURE},
    {QT_TRANSLATE_NOOP("InputConditionWidgetItem", "Change threshold"), LOGIC_ELEMENT_CHANGE_THRESHOLD},
};
} // namespace

InputConditionWidgetItem::InputConditionWidgetItem(QWidget* dialogParent)
    : QFrame(nullptr), m_dialogParent(dialogParent), m_measurementLabel(new QLabel(this)),
      m_conditionLabel(new QLabel(this)), m_sourceLabel(new QLabel(this)),
      m_measurementBox(new QLineEdit(this)), m_condBox(new QComboBox(this)), m_srcBox(new QComboBox(this))
{
    setObjectName(QStringLiteral("InputConditionWidgetItem"));
    resize(282, 90);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    auto* form = new QFormLayout(this);
    m_measurementBox->setObjectName(QStringLiteral("mesurementBox"));
    m_measurementBox->setReadOnly(true);
    m_measurementBox->setMinimumWidth(measurementBoxWidth());
    m_measurementBox->setCursor(Qt::PointingHandCursor);
    m_condBox->setObjectName(QStringLiteral("condBox"));
    m_srcBox->setObjectName(QStringLiteral("cond_srcBox"));
    form->addRow(m_measurementLabel, m_measurementBox);
    form->addRow(m_conditionLabel, m_condBox);
    form->addRow(m_sourceLabel, m_srcBox);

    for (const ConditionItem& item : kConditions)
        m_condBox->addItem(tr(item.text), int(item.code));
    m_condBox->setCurrentIndex(0);
    // Self is stored as SourceSelf, and nodes 1 to MaxNodeId as their own numbers, so an item's
    // data is exactly what conditionSrc returns.
    m_srcBox->addItem(tr("Self"), uint(LogicElementRecord::SourceSelf));
    for (uint node = 1; node <= LogicElement::MaxNodeId; ++node)
        m_srcBox->addItem(QString::number(node), node);
    retranslateUi();

    // The layout is activated first so its size limits are in place before the frame is given the
    // scheme's condition width.
    layout()->activate();
    resize(kWidth, 0);
    // Index changes made by setCondition and setConditionSrc also pass through here and emit
    // configChanged.
    connect(m_condBox, SIGNAL(currentIndexChanged(int)), this, SIGNAL(configChanged()));
    connect(m_srcBox, SIGNAL(currentIndexChanged(int)), this, SIGNAL(configChanged()));
    // The field is read-only, so a mouse press on it, caught by eventFilter, is the way to open
    // the selection.
    m_measurementBox->installEventFilter(this);
}

int InputConditionWidgetItem::condition() const
{
    return m_condBox->currentData().toInt();
}

uint InputConditionWidgetItem::conditionSrc() const
{
    return m_srcBox->currentData().toUInt();
}

void InputConditionWidgetItem::setMeasurement(int channel, int measurement)
{
    m_channel = channel;
    m_measurement = measurement;
    updateMeasStr();
}

bool InputConditionWidgetItem::selectMeasurement()
{
    MeasurementSelctionDialog dialog(m_dialogParent);
    // The dialog opens on the current choice.
    dialog.preselect(m_channel, m_measurement);
    // On cancel the stored measurement stays as it was and no signal is emitted.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QPair<int, int> chosen = dialog.result();
    m_channel = chosen.first;
    m_measurement = chosen.second;
    updateMeasStr();
    emit configChanged();
    return true;
}

void InputConditionWidgetItem::setConditionSrc(uint cond_src)
{
    // An unknown source falls back to index 0, Self; for example a node above MaxNodeId is not in
    // the box and is shown as Self.
    const int i = m_srcBox->findData(cond_src);
    m_srcBox->setCurrentIndex(i >= 0 ? i : 0);
}

void InputConditionWidgetItem::setCondition(t_common_logic_element_type type)
{
    // An unknown code leaves the current choice as it is, unlike setConditionSrc.
    const int i = m_condBox->findData(int(type));
    if (i >= 0)
        m_condBox->setCurrentIndex(i);
}

void InputConditionWidgetItem::updateMeasStr()
{
    // The stored values are zero-based and shown from 1: channel 0, measurement 2 reads "Chan 1:
    // measure num 3".
    const QString text = QCoreApplication::translate("EventSettings", "Chan %1: measure num %2")
                             .arg(m_channel + 1)
                             .arg(m_measurement + 1);
    m_measurementBox->setText(text);
    m_measurementBox->setToolTip(text);
    m_measurementBox->setCursorPosition(0);
    // Removes any style sheet set on the field, so it returns to its plain look once a measurement
    // is set.
    m_measurementBox->setStyleSheet(QString());
}

bool InputConditionWidgetItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_measurementBox && event->type() == QEvent::MouseButtonPress)
        selectMeasurement();
    // The press is not consumed; it still reaches the field after the dialog closes.
    return QFrame::eventFilter(watched, event);
}

void InputConditionWidgetItem::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

int InputConditionWidgetItem::measurementBoxWidth() const
{
    // Wide enough for the longest text of the language, so that no measurement is cut off.
    const QString widest = QCoreApplication::translate("EventSettings", "Chan %1: measure num %2")
                               .arg(LogicElement::ChannelCount)
                               .arg(LogicElement::MeasurementCount);
    // ChannelCount and MeasurementCount are the widest numbers the text can show; two spaces add
    // slack. For example, a text advance of 150 gives 150 + 12 = 162, below 185, so the width is
    // 185.
    const int text = m_measurementBox->fontMetrics().horizontalAdvance(widest + QStringLiteral("  "));
    return qMax(kMeasurementMinWidth, text + kLineEditPadding);
}

void InputConditionWidgetItem::retranslateUi()
{
    m_measurementLabel->setText(tr("Measurement"));
    m_conditionLabel->setText(tr("Condition"));
    m_sourceLabel->setText(tr("NodeID"));
}
