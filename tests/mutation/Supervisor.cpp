#include "tests/mutation/Supervisor.h"

#include "core/win32/Handles.h"
#include "tests/support/ImportPatch.h"

#include <malloc.h>
#include <objbase.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

namespace vimo::test {

namespace {

constexpr int kMaxFindings = 5;
constexpr std::size_t kMaxShownBytes = 400;

/// An input that takes this long hangs, even under emulation.
constexpr DWORD kPatienceMillis = 120'000;

/// The name of the shared memory reaches the worker in this variable.
constexpr const char* kProgressVariable = "TAV2_MUTATION_PROGRESS";

/// The number of the input that the worker is reading, in memory that both processes see.
class Progress {
public:
    explicit Progress(const char* name)
        : m_mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Number), name)),
          m_view(MapViewOfFile(m_mapping.get(), FILE_MAP_WRITE, 0, 0, 0), UnmapViewOfFile) {
        require(m_view != nullptr, "memory can be shared");
    }

    std::uint32_t get() const { return *static_cast<Number*>(m_view.get()); }
    void set(std::uint32_t number) const { *static_cast<Number*>(m_view.get()) = number; }

private:
    using Number = std::atomic<std::uint32_t>;

    const win32::KernelHandle m_mapping;
    const std::unique_ptr<void, decltype(&UnmapViewOfFile)> m_view;
};

/// Ends the process if the block, or without one the whole heap, has been written to where it must not be.
void checkHeap(HANDLE heap, const void* block = nullptr) {
    if (!HeapValidate(heap, 0, block)) {
        std::fputs("the heap is damaged\n", stderr);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    }
}

/// Wine frees a block without a look at the pattern behind it, so the last chance to find an overrun is here.
struct CheckedFreeing {
    const ImportPatch<HeapFree> runtime{[](HANDLE heap, DWORD flags, void* block) {
                                            if (block)
                                                checkHeap(heap, block);
                                            return ImportPatch<HeapFree>::real(heap, flags, block);
                                        },
                                        GetModuleHandleW(L"msvcrt.dll")};
    const ImportPatch<CoTaskMemFree> shell{[](void* block) {
        if (block)
            checkHeap(GetProcessHeap(), block);
        ImportPatch<CoTaskMemFree>::real(block);
    }};
};

std::string toCommand(const Pass& pass) {
    return "mutate.exe " + std::to_string(pass.end - pass.first) + ' ' + std::to_string(pass.seed) + ' ' +
           std::string(pass.reader.name) + ' ' + std::to_string(pass.first);
}

/// How the worker failed; empty if it did not.
std::string runWorker(const Pass& pass, const Progress& progress) {
    progress.set(pass.first);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    require(CreateProcessA(_pgmptr, toCommand(pass).data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                           &started),
            "a worker starts");
    const win32::KernelHandle process(started.hProcess), thread(started.hThread);

    for (std::uint32_t seen = pass.first; WaitForSingleObject(process.get(), kPatienceMillis) == WAIT_TIMEOUT;) {
        const std::uint32_t before = std::exchange(seen, progress.get());
        if (seen == before) {
            TerminateProcess(process.get(), EXIT_FAILURE);
            return "a hang";
        }
    }
    DWORD code = EXIT_FAILURE;
    GetExitCodeProcess(process.get(), &code);
    return code == 0 && progress.get() == pass.end ? "" : "exit code " + std::to_string(code);
}

void report(const Pass& pass, std::uint32_t number, const std::string& failure) {
    if (number == pass.end) {
        std::printf("FAILED with %s behind the last input of: %s\n", failure.c_str(), toCommand(pass).c_str());
        return;
    }
    const std::string input = mutate(pass.reader.corpus, pass.seed, number);
    std::string shown;
    for (const unsigned char byte : input.substr(0, kMaxShownBytes)) {
        constexpr const char* kDigits = "0123456789ABCDEF";
        if (byte >= ' ' && byte <= '~' && byte != '\\')
            shown += static_cast<char>(byte);
        else
            shown += {'\\', 'x', kDigits[byte / 16], kDigits[byte % 16]};
    }
    std::printf("FAILED with %s: %s\n    %zu bytes: %s\n", failure.c_str(),
                toCommand({pass.reader, pass.seed, number, number + 1}).c_str(), input.size(), shown.c_str());
}

} // namespace

bool supervise(const Pass& pass) {
    const std::string name = "tav2-mutation-" + std::to_string(GetCurrentProcessId());
    const Progress progress(name.c_str());
    SetEnvironmentVariableA(kProgressVariable, name.c_str());
    // With warnings on, Wine's heap puts a pattern behind each block and into freed ones, which `HeapValidate` checks.
    SetEnvironmentVariableA("WINEDEBUG", "-all,err+module,err+heap,warn+heap");

    int findings = 0;
    for (Pass rest = pass; rest.first < rest.end && findings < kMaxFindings; rest.first = progress.get() + 1) {
        if (const std::string failure = runWorker(rest, progress); !failure.empty()) {
            report(rest, progress.get(), failure);
            std::fflush(stdout);
            ++findings;
        }
    }
    return findings == 0;
}

bool isWorker() {
    return std::getenv(kProgressVariable) != nullptr;
}

void work(const Pass& pass) {
    const Progress progress(std::getenv(kProgressVariable));
    const CheckedFreeing checkedFreeing;
    const Read read = pass.reader.prepare();
    // Walking the whole heap is slow. In a long pass, a write to a freed block may thus show some inputs later.
    const std::uint32_t heapWalkInterval = pass.end - pass.first > 100 ? 100 : 1;
    std::uint32_t results = 0;
    for (std::uint32_t number = pass.first; number < pass.end; progress.set(++number)) {
        const std::string input = mutate(pass.reader.corpus, pass.seed, number);
        results += succeeds([&] { read(input); });
        if ((pass.end - 1 - number) % heapWalkInterval == 0)
            checkHeap(reinterpret_cast<HANDLE>(_get_heap_handle()));
    }
    std::printf("%s: %u inputs, %u refused\n", std::string(pass.reader.name).c_str(), pass.end - pass.first,
                pass.end - pass.first - results);
}

} // namespace vimo::test
