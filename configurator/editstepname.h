#pragma once

#include "dral_type.h"
#include "settingcatalogue.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// The name of one step of the edit history, from the catalogue: what kind of
// edit it was and the first setting it changed ("Change Alert: Upper of
// channel 1, measurement 1"), or the measurements it added or removed.
class EditStepName
{
    Q_DECLARE_TR_FUNCTIONS(EditStepName)

public:
    enum Verb { Change, Revert, Take };

    static EditStepName of(t_DRAL_Type type, const QByteArray& before, const QByteArray& after, Verb verb);

    // In the interface language at the time of the call.
    QString text() const;
    // Exactly one setting changed, and it is a name: typing it is one step.
    bool isNameOnly() const { return m_shape == Settings && m_count == 1 && m_nameOnly; }
    SettingInstance first() const { return m_first; }

private:
    enum Shape { Settings, AddedMeasurements, RemovedMeasurements, StoredBytes };

    QString subject() const;

    Verb m_verb = Change;
    Shape m_shape = StoredBytes;
    SettingInstance m_first; // field Count: reserved bytes from m_offset
    int m_offset = -1;
    int m_count = 0; // settings, or measurements added or removed
    bool m_nameOnly = false;
};
