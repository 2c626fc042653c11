// Opening and flushing a large save store: a file of N keys (3.5 million by default, about
// 50 MB) and one of a campaign list of N / 10 level records. Each is opened, flushed, and
// opened again from the file the store wrote (its keys in the store's order, as a player's
// save is on every start after the first). Each step should take a few seconds at most in a
// release build, and grow in step with N.
//
//   save_store_bench [keys]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/storage/LocalStore.h"

namespace {

double timedMs(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void writeKeys(const std::filesystem::path& file, long keys) {
    std::ofstream out(file, std::ios::binary);
    out << '{';
    for (long i = 0; i < keys; ++i)
        out << (i ? "," : "") << "\"key" << i << "\":" << i % 10;
    out << '}';
}

void writeCampaign(const std::filesystem::path& file, long levels) {
    std::ofstream out(file, std::ios::binary);
    out << "{\"mapLevels_arr\":[";
    for (long i = 0; i < levels; ++i)
        out << (i ? "," : "") << "{\"__class\":\"LevelVO\",\"index\":" << i
            << ",\"playMode\":\"normal\",\"difficulty\":\"easy\",\"highScore\":0,"
               "\"played\":false,\"locked\":true,\"stars\":0}";
    out << "]}";
}

void measure(const char* what, const std::filesystem::path& folder, const std::string& name) {
    auto bytes = std::filesystem::file_size(folder / (name + ".json"));
    std::shared_ptr<platform::storage::LocalStore> store;
    auto open = [&] { store = platform::storage::LocalStore::getLocal(name, folder); };
    double openMs = timedMs(open);
    store->set("touched", true);
    double flushMs = timedMs([&] { store->flush(); });
    store.reset();
    double reopenMs = timedMs(open);
    std::printf("%-16s %6.1f MB  open %8.0f ms  flush %8.0f ms  reopen %8.0f ms  (%zu keys)\n",
                what, bytes / 1e6, openMs, flushMs, reopenMs,
                store->data().asRecord().fields.size());
}

}  // namespace

int main(int argc, char** argv) {
    long keys = argc > 1 ? std::atol(argv[1]) : 3500000;
    auto folder = std::filesystem::temp_directory_path() / "save_store_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    writeKeys(folder / "keys.json", keys);
    writeCampaign(folder / "campaign.json", keys / 10);
    measure("keys", folder, "keys");
    measure("campaign list", folder, "campaign");
    std::filesystem::remove_all(folder);
    return 0;
}
