// Raw bytes sent as a request to the local server over loopback: every request gets an answer or a
// closed connection, and the server keeps serving (checked with a well-formed request after each input).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "server/ContentServer.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

int port = -1;

// Sends request and reads the answer until the server closes the connection or stays silent for the
// given time. (The client does not half-close: the server, as most do, drops a request whose sender
// closed its side.)
std::string exchange(const std::string& request, suseconds_t silenceMicroseconds) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return "";
    timeval timeout{silenceMicroseconds / 1000000, silenceMicroseconds % 1000000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        size_t sent = 0;
        while (sent < request.size()) {
            ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        char buffer[4096];
        ssize_t n;
        while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    const std::string root = fuzzing::FuzzScratch::dir() + "/root";
    fs::create_directories(root + "/config");
    fs::create_directories(root + "/content/starling_diaries");
    fs::create_directories(root + "/static");
    std::ofstream(root + "/config/starling_diaries_android_2_9.json") << R"({"result": {"extras": {}}})";
    std::ofstream(root + "/content/starling_diaries/pack.zip") << std::string(3000, 'z');
    std::ofstream(root + "/static/one.png") << "png";
    static server::ContentServer server(root);
    port = server.bind("127.0.0.1", 0);
    if (port < 0) __builtin_trap();
    std::thread([] { server.run(); }).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An incomplete request is left after a moment of silence, as a client giving up would.
    exchange(std::string(reinterpret_cast<const char*>(data), size), 30000);
    std::string probe =
        exchange("GET /static/one.png HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 5000000);
    if (probe.rfind("HTTP/1.1 200", 0) != 0) {  // the server stopped serving
        fprintf(stderr, "the server answered a plain request with: %s\n", probe.substr(0, 200).c_str());
        __builtin_trap();
    }
    return 0;
}
