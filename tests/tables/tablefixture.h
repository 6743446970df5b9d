#pragma once

#include "acqsettings.h"
#include "channelsettings.h"
#include "meassettings.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "setpointsettings.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QLocale>
#include <QVariant>

#include <memory>

// A default ICP or PROX configuration and short paths into it.
struct IcpFixture
{
    explicit IcpFixture(t_DRAL_Type type = DRAL_TYPE_ICP) : settings(type) {}

    AcqSettings* acq() const { return settings.acqSettings(); }
    ChannelSettings* ch(int n) const { return acq()->channel(n); }
    MeasSettings* meas(int n, int m) const { return ch(n)->measurement(m); }
    QByteArray bytes() const { return settings.toBytes(); }

    mutable VIB_icp_prox_Settings settings;
};

// Fails the running test on any breach of the item model rules.
inline void attachTester(QAbstractItemModel* model)
{
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}

// Numbers in cells follow the default locale; the tests fix it.
inline void useCLocale()
{
    QLocale::setDefault(QLocale::c());
}

inline QVariant cell(const QAbstractItemModel* model, int row, int column, int role = Qt::DisplayRole)
{
    return model->data(model->index(row, column), role);
}

inline bool write(QAbstractItemModel* model, int row, int column, const QVariant& value,
                  int role = Qt::EditRole)
{
    return model->setData(model->index(row, column), value, role);
}
