#pragma once
// The processes a benchmark's program started (the browser engine's helpers) and the processor
// time they have used, read from /proc: on a busy machine the time a helper spends on its work
// varies far less than the clock.
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bench_process {

// The fields of /proc/<pid>/stat after the command name in brackets (the state first); empty when
// the process is gone.
inline std::vector<std::string> StatFields(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    // A process that ends between the file's opening and its reading fails the read, which the
    // stream reports by throwing.
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return {};
    }
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream rest(text.substr(close + 1));
    return {std::istream_iterator<std::string>(rest), std::istream_iterator<std::string>()};
}

inline pid_t ParentOf(pid_t pid) {
    const std::vector<std::string> fields = StatFields(pid);
    return fields.size() > 1 ? static_cast<pid_t>(std::stol(fields[1])) : 0;
}

// Every process below pid.
inline std::vector<pid_t> Descendants(pid_t pid) {
    namespace fs = std::filesystem;
    std::vector<pid_t> found{pid};
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            const pid_t child = static_cast<pid_t>(std::stol(name));
            if (ParentOf(child) == found[i]) found.push_back(child);
        }
    found.erase(found.begin());
    return found;
}

// The processor time (user and system) a process has used, in milliseconds; 0 when it is gone.
inline double ProcessorMs(pid_t pid) {
    const std::vector<std::string> fields = StatFields(pid);
    // utime and stime are the 14th and 15th fields of the whole line.
    if (fields.size() < 13) return 0;
    const double ticks = std::stod(fields[11]) + std::stod(fields[12]);
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The processor time that each process below this one has used so far, in milliseconds.
inline std::map<pid_t, double> HelpersProcessorMs() {
    std::map<pid_t, double> times;
    for (pid_t helper : Descendants(::getpid())) times[helper] = ProcessorMs(helper);
    return times;
}

// The processor time that the processes below this one have used since the times read before, in
// milliseconds; a helper that has ended since is left out, as its time can no longer be read.
inline double HelpersProcessorMsSince(const std::map<pid_t, double>& before) {
    double total = 0;
    for (const auto& [helper, now] : HelpersProcessorMs()) {
        const auto then = before.find(helper);
        total += now - (then == before.end() ? 0.0 : then->second);
    }
    return total;
}

}  // namespace bench_process
