#pragma once

#include "schemeelementsfabric.h"

#include <QWidget>

class QAction;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QKeyEvent;
class QMenu;
class SchemeElement;
class SchemeElementInput;
class SchemeSysEventElement;

// Shows a logic scheme as a tree growing leftwards from its root and lets the
// user edit it through the input pins; the subclass stores it.
class LogicalSchemeView : public QWidget
{
    Q_OBJECT

public:
    explicit LogicalSchemeView(QWidget* parent = nullptr);
    ~LogicalSchemeView() override;

    virtual SchemeElementsFabric* fabric() = 0;
    virtual SchemeElementsFabric::Creator::Context* context() = 0;
    virtual void applyScheme() = 0;

    void relayout();
    // Deletes every element feeding element, depth first, then element itself.
    void removeSubtree(SchemeElement* element);
    SchemeElement* createElement(SchemeElementsFabric::Creator* creator);
    SchemeElement* createConnected(SchemeElementInput* pin, SchemeElementsFabric::Creator* creator);

    SchemeSysEventElement* root() const { return m_root; }
    QGraphicsView* graphicsView() const { return m_view; }
    QGraphicsScene* scene() const { return m_scene; }
    QAction* actionConnect() const { return m_actionConnect; }
    QAction* actionInsertElement() const { return m_actionInsertElement; }
    QAction* actionRemove() const { return m_actionRemove; }
    QAction* actionRemoveSingle() const { return m_actionRemoveSingle; }
    // The item the next action works on (normally set by a click); for tests and tools.
    void setActiveItem(QGraphicsItem* item) { m_activeItem = item; }

    // The input pins in the order the keys visit them: each element's inputs top to
    // bottom, each followed by what feeds it, from the root.
    QList<SchemeElementInput*> inputsInKeyOrder() const;
    // The pin the keys are on; null when none.
    SchemeElementInput* keyInput() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void setRoot(SchemeSysEventElement* root) { m_root = root; }
    bool isLoading() const { return m_loading; }
    // False when the scheme as it stands cannot be stored; checked before an
    // edit goes on to ask for details, so that nothing is asked in vain.
    virtual bool canStore() { return true; }
    void setLoading(bool loading) { m_loading = loading; }

private slots:
    void onSchemeConfigChanged();
    void createContextMenu(QPoint pos);
    void updateActionState();
    void on_actionConnect_triggered();
    void on_actionRemove_triggered();
    void on_actionInsertElement_triggered();
    void on_actionRemoveSingle_triggered();

private:
    void retranslateUi();
    QGraphicsItem* itemAtViewport(const QPoint& pos) const;
    SchemeElementInput* activeInput() const;
    void storeUnlessLoading();
    bool handleKey(const QKeyEvent* key);
    void markKeyInput(SchemeElementInput* pin);

    QAction* m_actionConnect;
    QAction* m_actionRemove;
    QAction* m_actionInsertElement;
    QAction* m_actionRemoveSingle;
    QGraphicsView* m_view;
    QGraphicsScene* m_scene;
    QMenu* m_menu;
    SchemeSysEventElement* m_root = nullptr;
    bool m_loading = false;
    QGraphicsItem* m_activeItem = nullptr;
    SchemeElementInput* m_keyInput = nullptr; // valid only while in the scene
};
