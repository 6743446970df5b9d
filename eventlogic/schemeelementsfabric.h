#pragma once

#include <QList>
#include <QObject>

class QGraphicsScene;
class QWidget;
class SchemeElement;

// The kinds of element a view offers, in the order it lists them.
class SchemeElementsFabric : public QObject
{
    Q_OBJECT

public:
    // Makes the elements of one kind; each kind has exactly one instance.
    class Creator
    {
    public:
        // What a creator may need from the view that asks (empty here).
        class Context
        {
        public:
            virtual ~Context() = default;
        };

        virtual ~Creator() = default;
        virtual QString name() const = 0;
        // A new element in scene, or null when the context does not suit the kind.
        virtual SchemeElement* create(QWidget* parent, QGraphicsScene* scene, Context* context) = 0;
    };

    explicit SchemeElementsFabric(const QList<Creator*>& creators, QObject* parent = nullptr);

    const QList<Creator*>& creators() const { return m_creators; }
    // The first creator named name, or null.
    Creator* creator(const QString& name) const;

private:
    QList<Creator*> m_creators;
};
