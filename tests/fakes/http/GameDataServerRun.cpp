// Runs a program beside a local game-data server: the daily files of one folder under
// /daily_level/glf/ with their list, a news page under /newsfeed/desktop/news and empty
// answers for the statistics calls. The server's address goes into the application
// descriptor as setting `gdu` before the program starts; every request the server saw is
// printed once the program has ended, and the program's exit code is this one's.
//
//   ho_game_data_server_run DESCRIPTOR DAILY_FOLDER NEWS_PAGE -- PROGRAM ARGS...
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/http/LocalServer.h"
#include "platform/media/Md5.h"
#include "platform/media/Sha256.h"

namespace {

namespace fs = std::filesystem;
using fakes::http::Reply;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The daily files, each listed with its digests and served under its name.
void serveDaily(fakes::http::LocalServer& server, const fs::path& folder) {
    std::string list = "<files>";
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string content = readAll(entry.path());
        list += "<file name=\"" + name + "\" md5=\"" + platform::media::md5Hex(content) +
                "\" sha256=\"" + platform::media::sha256Hex(content) + "\" size=\"" +
                std::to_string(content.size()) + "\"/>";
        server.route("GET", "/daily_level/glf/" + name, Reply(200, content, "text/xml"));
    }
    server.route("GET", "/daily_level/glf/", Reply(200, list + "</files>", "text/xml"));
}

bool addServerSetting(const fs::path& descriptor, const std::string& root) {
    std::string text = readAll(descriptor);
    const auto at = text.find("</description>");
    if (at == std::string::npos)
        return false;
    text.insert(at, "<text lang=\"gdu\">" + root + "</text>");
    std::ofstream(descriptor, std::ios::binary | std::ios::trunc) << text;
    return true;
}

int run(char** argv) {
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0)
        return 127;
    if (child == 0) {
        execvp(argv[0], argv);
        std::perror("ho_game_data_server_run: exec");
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0)
        return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || std::string(argv[4]) != "--") {
        std::cerr << "usage: ho_game_data_server_run DESCRIPTOR DAILY_FOLDER NEWS_PAGE -- "
                     "PROGRAM ARGS...\n";
        return 2;
    }
    fakes::http::LocalServer server;
    serveDaily(server, argv[2]);
    server.route("GET", "/newsfeed/desktop/news", Reply(200, readAll(argv[3]), "text/html"));
    server.route("GET", "/api/logStat", Reply(200, "{}", "application/json"));
    if (!addServerSetting(argv[1], server.url("/"))) {
        std::cerr << "ho_game_data_server_run: " << argv[1] << " has no description\n";
        return 2;
    }
    const int code = run(argv + 5);
    for (const auto& request : server.received())
        std::cout << "server: " << request.method << " " << request.path << "\n";
    return code;
}
