#include "server/ContentServer.h"

#include "engine/JsonReader.h"
#include "server/WorkerPool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace server {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// A held connection gives up on its own after this long even if nobody stops the server.
constexpr std::chrono::minutes kMaxHold{10};
constexpr size_t kWorkers = 256;
constexpr size_t kMaxPostBytes = 64 * 1024;
constexpr int kMaxPostDepth = 16;

ContentServer::Body text(int status, const std::string& message) {
    ContentServer::Body b;
    b.status = status;
    b.data = message + "\n";
    return b;
}

ContentServer::Body jsonBody(int status, const ordered_json& j) {
    ContentServer::Body b;
    b.status = status;
    b.data = j.dump() + "\n";
    b.contentType = "application/json";
    return b;
}

bool plainIdentifier(const std::string& s) {
    if (s.empty() || s.size() > 128) return false;
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

std::string contentTypeOf(const std::string& path) {
    auto ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".zip") return "application/zip";
    if (ext == ".txt" || ext == ".csv") return "text/plain";
    return "application/octet-stream";
}

// The bytes sent per step of a streamed answer: the memory a download takes in the server.
constexpr size_t kStreamStep = 128 * 1024;

bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream os;
    os << in.rdbuf();
    out = os.str();
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string formDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Form fields in the order they were sent (the library's own parsing sorts them by name).
ordered_json orderedFields(const std::string& body) {
    ordered_json fields = ordered_json::object();
    size_t start = 0;
    while (start <= body.size()) {
        size_t amp = body.find('&', start);
        std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            std::string key = formDecode(pair.substr(0, eq));
            std::string value = eq == std::string::npos ? std::string() : formDecode(pair.substr(eq + 1));
            fields[key] = value;
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return fields;
}

// The run of bytes in the middle of an answer that the "damagedzip" fault flips, so that a zip's entries no
// longer match their checksums: [first, first + count).
void damagedRun(uint64_t size, uint64_t& first, uint64_t& count) {
    count = size == 0 ? 0 : std::max<uint64_t>(1, std::min<uint64_t>(64, size / 8));
    first = size / 2 - std::min(size / 2, count / 2);
}

}  // namespace

struct ContentServer::File {
    int fd = -1;
    uint64_t size = 0;
    ~File() {
        if (fd >= 0) ::close(fd);
    }
    // Reads exactly count bytes at offset; false on a read error or a file that shrank.
    bool read(uint64_t offset, char* out, size_t count) const {
        while (count > 0) {
            ssize_t n = ::pread(fd, out, count, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            out += n;
            offset += static_cast<uint64_t>(n);
            count -= static_cast<size_t>(n);
        }
        return true;
    }
};

ContentServer::ContentServer(std::string root, bool verbose) : root_(std::move(root)), verbose_(verbose) {
    // Held connections (stall, no answer) and slow clients each keep a worker, so there are plenty: dozens
    // of clients that send their request a byte at a time must not keep others waiting.
    http_.new_task_queue = [] { return new WorkerPool(kWorkers); };
    // One request per connection: an idle kept-alive connection would hold up a stop by its timeout.
    http_.set_keep_alive_max_count(1);
    http_.set_keep_alive_timeout(1);
    http_.set_read_timeout(5, 0);
    http_.set_write_timeout(5, 0);
    // Only small forms are posted.
    http_.set_payload_max_length(kMaxPostBytes);
    http_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res, false); });
    http_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res, true); });
}

int ContentServer::bind(const std::string& host, int port) {
    if (port == 0) return http_.bind_to_any_port(host);
    return http_.bind_to_port(host, port) ? port : -1;
}

bool ContentServer::run() { return http_.listen_after_bind(); }

void ContentServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    http_.stop();
}

bool ContentServer::holdFor(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> lock(mutex_);
    return wake_.wait_for(lock, time, [this] { return stopping_; });
}

void ContentServer::handle(const httplib::Request& req, httplib::Response& res, bool post) {
    std::string warning;
    Fault fault = FaultRules::lookup(root_, req.path, warning);
    if (!warning.empty()) std::cerr << "starling-server: " << warning << std::endl;
    if (verbose_) std::cerr << "starling-server: " << req.method << " " << req.path << std::endl;
    Body body;
    switch (fault.mode) {
        case Fault::Mode::Status500:
            body = text(500, "fault: internal server error");
            break;
        case Fault::Mode::Status404:
            body = text(404, "fault: not found");
            break;
        case Fault::Mode::Malformed:
            body.data = "{not json";
            body.contentType = "application/json";
            break;
        case Fault::Mode::NoAnswer:
            holdFor(kMaxHold);
            body = text(503, "fault: no answer");
            break;
        case Fault::Mode::Redirect:
            res.status = fault.status;
            res.set_header("Location", fault.location);
            res.set_content("redirect\n", "text/plain");
            return;
        default:
            body = route(req, post);
            break;
    }
    deliver(body, fault, res);
}

ContentServer::Body ContentServer::route(const httplib::Request& req, bool post) {
    const std::string& path = req.path;
    if (post) {
        if (path == "/surveys/submit") return submitForm(req, "surveys.jsonl");
        if (path == "/feedback/submit") return submitForm(req, "feedback.jsonl");
        return text(404, "no such form");
    }
    if (path == "/games/init") return configDocument(req);
    if (path.rfind("/content/", 0) == 0 || path.rfind("/static/", 0) == 0) return staticFile(path);
    return text(404, "not found");
}

ContentServer::Body ContentServer::configDocument(const httplib::Request& req) {
    if (!req.has_param("game_id")) return text(400, "game_id missing");
    std::string id = req.get_param_value("game_id");
    if (!plainIdentifier(id)) return text(400, "game_id must be a plain identifier");
    Body b;
    std::error_code ec;
    fs::path folder = fs::canonical(fs::path(root_) / "config", ec);
    if (ec) return text(404, "no configuration for " + id);
    fs::path file = fs::canonical(folder / (id + ".json"), ec);
    // A link may not lead out of the configuration folder.
    if (ec || file.parent_path() != folder || !fs::is_regular_file(file, ec))
        return text(404, "no configuration for " + id);
    if (!readFile(file, b.data)) return text(404, "no configuration for " + id);
    b.contentType = "application/json";
    return b;
}

ContentServer::Body ContentServer::staticFile(const std::string& path) {
    // The path was percent-decoded by the library: check its parts as the file system would see them.
    std::string top = path.rfind("/content/", 0) == 0 ? "content" : "static";
    std::string rest = path.substr(top.size() + 2);
    if (rest.empty()) return text(404, "not found");
    size_t start = 0;
    while (true) {
        size_t slash = rest.find('/', start);
        std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return text(400, "bad path");
        for (unsigned char c : part)
            if (c < 0x20 || c == '\\' || c == 0x7F) return text(400, "bad path");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::error_code ec;
    fs::path base = fs::canonical(fs::path(root_) / top, ec);
    if (ec) return text(404, "not found");
    fs::path file = fs::canonical(base / rest, ec);
    if (ec) return text(404, "not found");
    // A link inside the folder must not lead out of it.
    auto rel = file.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") return text(400, "bad path");
    if (!fs::is_regular_file(file, ec)) return text(404, "not found");
    // Sent from the open file as it is read: the first byte leaves at once and a large file never sits in
    // memory.
    auto open = std::make_shared<File>();
    open->fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (open->fd < 0 || ::fstat(open->fd, &st) != 0 || !S_ISREG(st.st_mode)) return text(404, "not found");
    open->size = static_cast<uint64_t>(st.st_size);
    Body b;
    b.file = open;
    b.contentType = contentTypeOf(file.string());
    return b;
}

ContentServer::Body ContentServer::submitForm(const httplib::Request& req, const std::string& file) {
    ordered_json fields = ordered_json::object();
    std::string type = req.get_header_value("Content-Type");
    if (type.rfind("multipart/form-data", 0) == 0) {
        for (auto& [name, part] : req.files) fields[name] = part.content;
    } else if (type.rfind("application/json", 0) == 0) {
        // A form is a flat object; deep nesting would only exhaust the stack when the line is written.
        if (engine::JsonReader::depth(req.body, kMaxPostDepth) < 0)
            return text(400, "the body is nested too deeply");
        fields = ordered_json::parse(req.body, nullptr, false);
        if (fields.is_discarded() || !fields.is_object()) return text(400, "the body is not a JSON object");
    } else {
        fields = orderedFields(req.body);
    }
    std::string line = fields.dump() + "\n";
    fs::path dir = fs::path(root_) / "posts";
    std::lock_guard<std::mutex> lock(mutex_);
    std::error_code ec;
    fs::create_directories(dir, ec);
    int fd = ::open((dir / file).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return text(500, "cannot store the post");
    bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (!ok) return text(500, "cannot store the post");
    return jsonBody(200, ordered_json{{"status", "ok"}});
}

void ContentServer::deliver(const Body& body, const Fault& fault, httplib::Response& res) {
    res.status = body.status;
    const uint64_t size = body.file ? body.file->size : body.data.size();
    uint64_t damageFirst = 0, damageCount = 0;
    if (fault.mode == Fault::Mode::DamagedZip) damagedRun(size, damageFirst, damageCount);
    bool chunked =
        fault.mode == Fault::Mode::NoLength ||
        ((fault.mode == Fault::Mode::Trickle || fault.mode == Fault::Mode::Stall) && fault.noLength);
    // How many bytes go out before the connection is held, and at which pace.
    uint64_t limit = fault.mode == Fault::Mode::Stall ? std::min<uint64_t>(size, fault.afterBytes) : size;
    bool hold = fault.mode == Fault::Mode::Stall;
    long pace = fault.mode == Fault::Mode::Trickle ? fault.bytesPerSecond : 0;

    if (!body.file && !chunked && !hold && pace == 0 && damageCount == 0) {
        res.set_content(body.data, body.contentType.c_str());
        return;
    }
    // Sends from offset up to the limit in steps (paced when trickling), then holds or ends. The step's
    // bytes come from the file or the text, with the damaged run flipped.
    auto data = std::make_shared<std::string>(body.file ? std::string() : body.data);
    auto file = body.file;
    auto buffer = std::make_shared<std::vector<char>>();
    auto send = [this, data, file, buffer, limit, hold, pace, damageFirst, damageCount](
                    size_t offset, httplib::DataSink& sink) -> bool {
        if (offset < limit) {
            size_t step = pace > 0 ? std::max<size_t>(1, static_cast<size_t>(pace) / 20) : kStreamStep;
            step = static_cast<size_t>(std::min<uint64_t>(step, limit - offset));
            if (pace > 0 && holdFor(std::chrono::milliseconds(1000 * static_cast<long>(step) / pace)))
                return false;
            const char* bytes = nullptr;
            if (file || damageCount > 0) {
                buffer->resize(step);
                if (file) {
                    if (!file->read(offset, buffer->data(), step)) return false;
                } else {
                    std::memcpy(buffer->data(), data->data() + offset, step);
                }
                for (uint64_t i = std::max<uint64_t>(offset, damageFirst);
                     i < std::min<uint64_t>(offset + step, damageFirst + damageCount); ++i)
                    (*buffer)[i - offset] = static_cast<char>(~(*buffer)[i - offset]);
                bytes = buffer->data();
            } else {
                bytes = data->data() + offset;
            }
            return sink.write(bytes, step);
        }
        if (hold) {
            holdFor(kMaxHold);
            return false;  // drop the connection
        }
        return true;
    };
    if (chunked) {
        res.set_chunked_content_provider(body.contentType,
                                         [send, limit, hold](size_t offset, httplib::DataSink& sink) {
                                             if (offset >= limit && !hold) {
                                                 sink.done();
                                                 return true;
                                             }
                                             return send(offset, sink);
                                         });
    } else {
        res.set_content_provider(
            size, body.contentType,
            [send](size_t offset, size_t, httplib::DataSink& sink) { return send(offset, sink); });
    }
}

}  // namespace server
