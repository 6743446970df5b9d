#pragma once

// What the shared table logic asks a concrete model to announce; the model's own
// notification functions are protected.
class TableParamsModelIface
{
public:
    virtual ~TableParamsModelIface() = default;
    virtual void rowChanged(int row) = 0;
    virtual void cellChanged(int row, int column) = 0;
    virtual void beginInsert(int first, int last) = 0;
    virtual void endInsert() = 0;
    virtual void beginRemove(int first, int last) = 0;
    virtual void endRemove() = 0;
    virtual void rowsChanged(int first, int last) = 0;
};
