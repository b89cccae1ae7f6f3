#pragma once
// The main frame of the window benchmarks over the school-like plan of the shared fixtures
// (large-template.xml), checked, with class 10a as the entity shown, as the program opens it.
#include <QApplication>

#include "model/plan_check.h"
#include "support/bench_frame.h"
#include "support/large_template.h"

struct CLargeTemplateShell : CBenchShell {
    explicit CLargeTemplateShell(const char* programName) : CBenchShell(programName, LoadLargeTemplate) {
        for (const CEntity& entity : app.data.m_arrEntities)
            if (entity.m_nType == kEntityClass && entity.m_strName == L"10a") app.data.m_nCurrentEntity = entity.m_nId;
        RecheckAndRefresh(app.data, TRUE);
        Settle();
    }
    // The pending events and repaints and the idle command-state updates, as the event loop
    // does them after an input event.
    void Settle() {
        QApplication::processEvents();
        app.OnIdle(0);
        QApplication::processEvents();
    }
};
