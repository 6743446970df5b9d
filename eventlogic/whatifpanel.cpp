/*
 * Lets the user set each condition of the current scheme to TRUE, FALSE or UNKNOWN and shows what
 * the relay would do. Whenever the scheme changes, refresh builds a new LogicEvaluator from the
 * view's tree and one three-button group per input. Any switch change runs evaluate, which
 * computes the result, names the inputs it depends on and tags scheme elements with their values
 * by walking the tree and the scene together. Chosen values sit in a map keyed by condition, so
 * they survive rebuilds.
 */
#include "whatifpanel.h"

#include "eventslogicalschemeview.h"
#include "logictext.h"
#include "schemeelement.h"
#include "schemesyseventelement.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The key uses all four fields of a condition, so a value stays with that exact condition even
// when its input index moves.
QString keyOf(const LogicElement& e)
{
    return QStringLiteral("%1/%2/%3/%4").arg(e.code).arg(e.channel).arg(e.measurement).arg(e.source);
}

// Left-to-right order of the three switches; button ids are the values themselves, not these
// positions.
constexpr LogicEvaluator::Value SwitchOrder[3] = {LogicEvaluator::True, LogicEvaluator::False,
                                                  LogicEvaluator::Unknown};

} // namespace

WhatIfPanel::WhatIfPanel(EventsLogicalSchemeView* view, QWidget* parent)
    : QWidget(parent), m_view(view), m_title(new QLabel(this)), m_inputsBox(new QWidget),
      m_inputs(new QGridLayout(m_inputsBox)), m_resultLabel(new QLabel(this)),
      m_dependsLabel(new QLabel(this)), m_reset(new QPushButton(this)), m_truthTable(new QPushButton(this)),
      m_voting(new QPushButton(this))
{
    setObjectName(QStringLiteral("WhatIfPanel"));
    auto* layout = new QVBoxLayout(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_inputsBox);
    m_inputs->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll, 1);
    m_resultLabel->setObjectName(QStringLiteral("resultLabel"));
    m_resultLabel->setMargin(6);
    m_resultLabel->setFont(bold);
    layout->addWidget(m_resultLabel);
    m_dependsLabel->setObjectName(QStringLiteral("dependsLabel"));
    m_dependsLabel->setWordWrap(true);
    layout->addWidget(m_dependsLabel);
    m_reset->setObjectName(QStringLiteral("resetAll"));
    m_truthTable->setObjectName(QStringLiteral("truthTableButton"));
    m_voting->setObjectName(QStringLiteral("votingButton"));
    layout->addWidget(m_reset);
    layout->addWidget(m_truthTable);
    layout->addWidget(m_voting);
    connect(m_reset, &QPushButton::clicked, this, &WhatIfPanel::resetAll);
    connect(m_view, &EventsLogicalSchemeView::schemeChanged, this, &WhatIfPanel::refresh);
    retranslateUi();
    refresh();
}

WhatIfPanel::~WhatIfPanel()
{
    // The tags live in the view's scene, not in this widget, so they are removed explicitly.
    clearMarks();
}

QColor WhatIfPanel::background(LogicEvaluator::Value v)
{
    // Each of TRUE, FALSE and any other value has its own fill; only TRUE takes white text.
    return v == LogicEvaluator::True    ? QColor(0x00, 0x72, 0xB2)
           : v == LogicEvaluator::False ? QColor(0xE6, 0x9F, 0x00)
                                        : QColor(0xBB, 0xBB, 0xBB);
}

QColor WhatIfPanel::foreground(LogicEvaluator::Value v)
{
    return v == LogicEvaluator::True ? QColor(Qt::white) : QColor(Qt::black);
}

QString WhatIfPanel::valueText(LogicEvaluator::Value v)
{
    return v == LogicEvaluator::True ? tr("TRUE") : v == LogicEvaluator::False ? tr("FALSE") : tr("UNKNOWN");
}

LogicEvaluator::Value WhatIfPanel::value(const LogicElement& condition) const
{
    // A condition never switched counts as FALSE, matching what resetAll shows.
    return m_values.value(keyOf(condition), LogicEvaluator::False);
}

void WhatIfPanel::setValue(const LogicElement& condition, LogicEvaluator::Value v)
{
    if (!m_evaluator)
        return;
    const int i = m_evaluator->indexOf(condition);
    // Conditions the current tree does not read are ignored and leave m_values untouched.
    if (i < 0 || i >= m_groups.size())
        return;
    m_values.insert(keyOf(condition), v);
    // Checking a button from code does not emit idClicked, so evaluate is called directly.
    m_groups[i]->button(int(v))->setChecked(true);
    evaluate();
}

void WhatIfPanel::refresh()
{
    // The groups go first; the loop then deletes each label, button and layout item.
    qDeleteAll(m_groups);
    m_groups.clear();
    while (QLayoutItem* item = m_inputs->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The tree is kept in m_tree because the evaluator and the node-value hash refer to its nodes.
    m_tree = m_view->tree();
    m_evaluator = std::make_unique<LogicEvaluator>(m_tree.get());
    const QVector<LogicElement>& inputs = m_evaluator->inputs();
    for (int i = 0; i < inputs.size(); ++i) {
        const LogicElement c = inputs[i];
        auto* label = new QLabel(QStringLiteral("%1. %2").arg(QChar('A' + i)).arg(LogicText::condition(c)));
        label->setWordWrap(true);
        // Each input takes two grid rows: its label across all three columns, then its switches.
        m_inputs->addWidget(label, 2 * i, 0, 1, 3);
        auto* group = new QButtonGroup(this);
        for (int k = 0; k < 3; ++k) {
            auto* button = new QToolButton;
            const LogicEvaluator::Value v = SwitchOrder[k];
            button->setObjectName(QStringLiteral("switch%1_%2").arg(i).arg(int(v)));
            button->setCheckable(true);
            button->setText(valueText(v));
            button->setStyleSheet(QStringLiteral("QToolButton:checked { background: %1; color: %2; }")
                                      .arg(background(v).name(), foreground(v).name()));
            group->addButton(button, int(v));
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            m_inputs->addWidget(button, 2 * i + 1, k);
        }
        // The group starts on the stored value, or FALSE when none is stored, so choices survive a
        // refresh.
        group->button(int(value(c)))->setChecked(true);
        // c is captured by value, so each group writes its own condition's key.
        connect(group, &QButtonGroup::idClicked, this, [this, c](int id) {
            m_values.insert(keyOf(c), LogicEvaluator::Value(id));
            evaluate();
        });
        m_groups.append(group);
    }
    // The grid keeps its row count after its widgets are gone, so old stretches are reset; the row
    // after the last input then takes all spare height and keeps the switches at the top.
    for (int r = 0; r < m_inputs->rowCount(); ++r)
        m_inputs->setRowStretch(r, 0);
    m_inputs->setRowStretch(2 * inputs.size(), 1);
    m_truthTable->setEnabled(m_view->event());
    m_voting->setEnabled(m_view->event());
    evaluate();
}

void WhatIfPanel::resetAll()
{
    m_values.clear();
    for (QButtonGroup* group : qAsConst(m_groups))
        group->button(int(LogicEvaluator::False))->setChecked(true);
    evaluate();
}

void WhatIfPanel::evaluate()
{
    clearMarks();
    if (!m_evaluator)
        return;
    // Values are gathered in the evaluator's input order, the order that dependsOn and the letters
    // refer to.
    QVector<LogicEvaluator::Value> values;
    for (const LogicElement& c : m_evaluator->inputs())
        values.append(value(c));
    QHash<const LogicNode*, LogicEvaluator::Value> nodeValues;
    m_result = m_evaluator->evaluate(values, &nodeValues);
    const LogicEvaluator::Value v = m_result.value;
    m_resultLabel->setText(tr("Relay: %1").arg(valueText(v)));
    m_resultLabel->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; }")
                                     .arg(background(v).name(), foreground(v).name()));
    QStringList names;
    for (int i : m_result.dependsOn)
        names << QString(QChar('A' + i));
    // dependsOn holds input indices; if A and C fix the result, the text reads "Decided by: A, C".
    m_dependsLabel->setText(names.isEmpty() ? tr("Decided by no condition.")
                                            : tr("Decided by: %1").arg(names.join(QStringLiteral(", "))));
    // Without an event or a root there is nothing in the scene to tag, so only the panel labels
    // change.
    if (!m_view->event() || !m_view->root())
        return;
    const QList<SchemeElement*> top = m_view->root()->inputSources();
    // The root's first input source pairs with the tree's top node; mark then descends both
    // together.
    if (!top.isEmpty() && top.first())
        mark(top.first(), m_tree.get(), nodeValues);
    // The relay's own value goes on the root.
    auto* rootMark = new QGraphicsTextItem;
    rootMark->setHtml(QStringLiteral("<span style=\"background:%1;color:%2\">&nbsp;%3&nbsp;</span>")
                          .arg(background(v).name(), foreground(v).name(), valueText(v).toHtmlEscaped()));
    const QRectF r = m_view->root()->graphicsItem()->sceneBoundingRect();
    m_view->scene()->addItem(rootMark);
    rootMark->setPos(r.left(), r.bottom() + 2);
    rootMark->setZValue(1000);
    m_marks.append(rootMark);
}

void WhatIfPanel::mark(const SchemeElement* element, const LogicNode* node,
                       const QHash<const LogicNode*, LogicEvaluator::Value>& values)
{
    if (!element || !node)
        return;
    // A node missing from the hash is shown as FALSE.
    const LogicEvaluator::Value v = values.value(node, LogicEvaluator::False);
    auto* item = new QGraphicsTextItem;
    item->setHtml(QStringLiteral("<span style=\"background:%1;color:%2\">&nbsp;%3&nbsp;</span>")
                      .arg(background(v).name(), foreground(v).name(), valueText(v).toHtmlEscaped()));
    QFont f = item->font();
    f.setPointSize(8);
    f.setBold(true);
    item->setFont(f);
    const QRectF r = element->graphicsItem()->sceneBoundingRect();
    m_view->scene()->addItem(item);
    // Right-aligned on the element's top edge and raised by its own height less 4, so it overlaps
    // the edge slightly.
    item->setPos(r.right() - item->boundingRect().width(), r.top() - item->boundingRect().height() + 4);
    item->setZValue(1000);
    m_marks.append(item);
    const QList<SchemeElement*> sources = element->inputSources();
    // Sources and node inputs pair by position up to the shorter list; a null source ends its
    // branch at the check above.
    for (int i = 0; i < node->inputCount() && i < sources.size(); ++i)
        mark(sources[i], node->input(i), values);
}

void WhatIfPanel::clearMarks()
{
    for (const QPointer<QGraphicsTextItem>& item : qAsConst(m_marks))
        delete item.data();
    m_marks.clear();
}

void WhatIfPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void WhatIfPanel::retranslateUi()
{
    m_title->setText(tr("What if"));
    m_reset->setText(tr("Reset all"));
    m_truthTable->setText(tr("Truth table…"));
    m_voting->setText(tr("Insert k of n…"));
    m_reset->setToolTip(tr("Set every condition to FALSE"));
}
