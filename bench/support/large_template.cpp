#include "support/large_template.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/schedule_data.h"

void LoadLargeTemplate(CScheduleData& data) {
    const std::string path = std::string(VORN_SHARED_DIR) + "/fixtures/documents/large-template.xml";
    if (!data.Load(CString(path), FALSE)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::abort();
    }
}
