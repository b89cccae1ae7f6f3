#include "support/large_template.h"

#include <string>

#include "model/schedule_data.h"
#include "platform/core/cstring.h"

bool LoadLargeTemplate(CScheduleData& data) {
    const std::string path = std::string(VORN_SHARED_DIR) + "/fixtures/documents/large-template.xml";
    return data.Load(CString(Utf8ToWide(path).c_str()), FALSE) != FALSE;
}
