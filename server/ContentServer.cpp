#include "server/ContentServer.h"

#include "engine/JsonReader.h"
#include "server/WorkerPool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

// Flips a run of bytes in the middle of the data, so that a zip's entries no longer match their checksums.
std::string damaged(std::string data) {
    if (data.empty()) return data;
    size_t run = std::max<size_t>(1, std::min<size_t>(64, data.size() / 8));
    size_t start = data.size() / 2 - std::min(data.size() / 2, run / 2);
    for (size_t i = start; i < start + run && i < data.size(); ++i) data[i] = static_cast<char>(~data[i]);
    return data;
}

}  // namespace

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
    Body b;
    if (!readFile(file, b.data)) return text(404, "not found");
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
    auto data =
        std::make_shared<std::string>(fault.mode == Fault::Mode::DamagedZip ? damaged(body.data) : body.data);
    bool chunked =
        fault.mode == Fault::Mode::NoLength ||
        ((fault.mode == Fault::Mode::Trickle || fault.mode == Fault::Mode::Stall) && fault.noLength);
    // How many bytes go out before the connection is held, and at which pace.
    size_t limit = fault.mode == Fault::Mode::Stall
                       ? std::min(data->size(), static_cast<size_t>(fault.afterBytes))
                       : data->size();
    bool hold = fault.mode == Fault::Mode::Stall;
    long pace = fault.mode == Fault::Mode::Trickle ? fault.bytesPerSecond : 0;

    if (!chunked && !hold && pace == 0) {
        res.set_content(*data, body.contentType.c_str());
        return;
    }
    // Sends from offset up to the limit in steps (paced when trickling), then holds or ends.
    auto send = [this, data, limit, hold, pace](size_t offset, httplib::DataSink& sink) -> bool {
        if (offset < limit) {
            size_t step = pace > 0 ? std::max<size_t>(1, static_cast<size_t>(pace) / 20) : 64 * 1024;
            step = std::min(step, limit - offset);
            if (pace > 0 && holdFor(std::chrono::milliseconds(1000 * static_cast<long>(step) / pace)))
                return false;
            return sink.write(data->data() + offset, step);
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
            data->size(), body.contentType,
            [send](size_t offset, size_t, httplib::DataSink& sink) { return send(offset, sink); });
    }
}

}  // namespace server
