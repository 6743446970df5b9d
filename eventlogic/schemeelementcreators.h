#pragma once

#include "schemeelementsfabric.h"

// The creators of the element kinds; each kind has one instance, which is also
// how code tells the kind of an element (compare creator() with instance()).
class CreatorAnd : public SchemeElementsFabric::Creator
{
public:
    static CreatorAnd* instance();
    QString name() const override;
    SchemeElement* create(QWidget* parent, QGraphicsScene* scene, Context* context) override;
};

class CreatorOr : public SchemeElementsFabric::Creator
{
public:
    static CreatorOr* instance();
    QString name() const override;
    SchemeElement* create(QWidget* parent, QGraphicsScene* scene, Context* context) override;
};

class CreatorNot : public SchemeElementsFabric::Creator
{
public:
    static CreatorNot* instance();
    QString name() const override;
    SchemeElement* create(QWidget* parent, QGraphicsScene* scene, Context* context) override;
};

// Input conditions exist only in an events view: other contexts get null.
class CreatorInputCond : public SchemeElementsFabric::Creator
{
public:
    static CreatorInputCond* instance();
    QString name() const override;
    SchemeElement* create(QWidget* parent, QGraphicsScene* scene, Context* context) override;
};
