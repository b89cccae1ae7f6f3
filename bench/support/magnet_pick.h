#pragma once
// The magnet that the drag benchmarks move: the last ungrouped magnet that is alone in its cell
// in the first row that has one. Its row becomes the board's current row; null when no row has
// such a magnet.
#include "planner/magnet_ctrl.h"

inline CMagnetItem* PickMovableMagnet(CMagnetCtrl& control) {
    for (CMagnetRow& row : control.GetRows()) {
        CMagnetItem* moved = nullptr;
        for (CMagnetItem& magnet : row.m_arrMagnets)
            if (!magnet.m_bGroupItem && !magnet.HasMergedEntries()) moved = &magnet;
        if (moved) {
            control.SelectRow(row.m_nEntityId);
            return moved;
        }
    }
    return nullptr;
}
