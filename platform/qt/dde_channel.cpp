// The DDE channel on a local socket. The serving side turns each
// connection into a hidden window that stands for the client: the serving
// window talks to it with the ordinary WM_DDE_ messages, and it turns them
// into lines on the socket. The client side is one blocking conversation.
//
// On the socket: "I <service>\t<topic>\n" initiates; "E <length>\n" and the
// command's bytes execute; "T\n" terminates. The server answers "A <status>\n"
// for acknowledgements, "N\n" when nobody took the initiate, "T\n" when it
// terminates.
//
// The socket is a plain Unix-domain socket watched by the toolkit's event
// loop: the toolkit's network library would be loaded at every start only
// for this.
#include <QPointer>
#include <QSocketNotifier>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/win/dde.h"

namespace platform::dde {
namespace {

constexpr const char* kClientClass = "VexaDdeClient";
// No line of the protocol is longer; a longer one ends the connection.
constexpr size_t kMaxLine = 1024;
// Commands are short ("[open("path")]"); larger ones are refused.
constexpr size_t kMaxCommand = 64 * 1024;
// Clients that wait to be accepted.
constexpr int kBacklog = 50;

// A socket descriptor that closes itself.
class Socket {
 public:
  explicit Socket(int fd = -1) : fd_(fd) {}
  ~Socket() { Reset(); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int Fd() const { return fd_; }
  // Gives the descriptor up to whoever keeps it from now on.
  int Take() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The address of a socket path; false when the path does not fit.
bool AddressOf(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A client's connection on the serving side. The notifier goes with the
// socket; both are deleted later, since the notifier's own signal may be
// what ends the connection.
struct Connection {
  int fd = -1;
  QPointer<QSocketNotifier> notifier;
  HWND server = nullptr;
  bool initiated = false;
  std::string buffer;
  std::vector<HGLOBAL> pending;  // commands not yet acknowledged
};

struct Server {
  int lock = -1;  // held while serving: one server per service and settings folder
  int listener = -1;
  QPointer<QSocketNotifier> accepting;
  std::string path;
  HWND window = nullptr;
  std::map<HWND, Connection> connections;
};

Server& TheServer() {
  static Server server;
  return server;
}

// Stops watching fd and closes it.
void Release(int& fd, QPointer<QSocketNotifier>& notifier) {
  if (notifier) {
    notifier->setEnabled(false);
    notifier->deleteLater();
  }
  notifier = nullptr;
  if (fd >= 0) close(fd);
  fd = -1;
}

// Writes all of bytes, waiting at most timeoutMs for room; false when the
// peer is gone or does not read.
bool WriteAll(int fd, const std::string& bytes, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      done += static_cast<size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd wait{fd, POLLOUT, 0};
    if (poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
  }
  return true;
}

void Write(Connection& c, const std::string& line) {
  if (c.fd >= 0) WriteAll(c.fd, line, 1000);
}

void Close(HWND proxy) {
  Server& server = TheServer();
  auto it = server.connections.find(proxy);
  if (it == server.connections.end()) return;
  for (HGLOBAL memory : it->second.pending) GlobalFree(memory);
  Release(it->second.fd, it->second.notifier);
  server.connections.erase(it);
  if (IsWindow(proxy)) DestroyWindow(proxy);
}

// The window that stands for a client: what the serving window sends it
// goes to the socket.
LRESULT ClientProc(HWND proxy, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = TheServer().connections.find(proxy);
  if (it == TheServer().connections.end()) return DefWindowProc(proxy, msg, wParam, lParam);
  Connection& c = it->second;
  switch (msg) {
    case WM_DDE_ACK:
      if (!c.initiated) {
        c.initiated = true;  // the answer to the initiate carries the atoms
        GlobalDeleteAtom(LOWORD(static_cast<uintptr_t>(lParam)));
        GlobalDeleteAtom(HIWORD(static_cast<uintptr_t>(lParam)));
        Write(c, "A 32768\n");
      } else {
        UINT_PTR status = 0, memory = 0;
        if (UnpackDDElParam(WM_DDE_ACK, lParam, &status, &memory)) {
          FreeDDElParam(WM_DDE_ACK, lParam);
          HGLOBAL command = reinterpret_cast<HGLOBAL>(memory);
          std::erase(c.pending, command);
          GlobalFree(command);
          Write(c, "A " + std::to_string(status & 0xFFFF) + "\n");
        }
      }
      return 0;
    case WM_DDE_TERMINATE:
      Write(c, "T\n");
      Close(proxy);
      return 0;
    default: return DefWindowProc(proxy, msg, wParam, lParam);
  }
}

void Initiate(HWND proxy, Connection& c, const std::string& names) {
  const size_t tab = names.find('\t');
  const std::string service = names.substr(0, tab);
  const std::string topic = tab == std::string::npos ? std::string() : names.substr(tab + 1);
  // The atoms live while the initiate is being answered.
  const ATOM application = GlobalAddAtom(service.c_str());
  const ATOM subject = GlobalAddAtom(topic.c_str());
  SendMessage(c.server, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(proxy), MAKELPARAM(application, subject));
  if (application) GlobalDeleteAtom(application);
  if (subject) GlobalDeleteAtom(subject);
  auto it = TheServer().connections.find(proxy);
  if (it != TheServer().connections.end() && !it->second.initiated) {
    Write(it->second, "N\n");
    Close(proxy);
  }
}

// A client that went away without terminating: the server hears it.
void Disconnected(HWND proxy) {
  auto it = TheServer().connections.find(proxy);
  if (it == TheServer().connections.end()) return;
  Release(it->second.fd, it->second.notifier);
  if (it->second.initiated && IsWindow(it->second.server)) {
    PostMessage(it->second.server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(proxy), 0);
  }
}

// Takes in what the client wrote; whole lines and commands only.
void Read(HWND proxy) {
  {
    auto it = TheServer().connections.find(proxy);
    if (it == TheServer().connections.end()) return;
    Connection& c = it->second;
    char chunk[4096];
    for (;;) {
      const ssize_t got = c.fd >= 0 ? recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT) : -1;
      if (got > 0) {
        c.buffer.append(chunk, static_cast<size_t>(got));
        // More than a line and a command cannot be a request.
        if (c.buffer.size() > kMaxLine + kMaxCommand + 2) return Close(proxy);
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      // Taken in what was there; the end of the stream is handled after
      // the requests that came before it.
      const bool ended = c.fd >= 0 && (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK));
      if (ended) Release(c.fd, c.notifier);
      break;
    }
  }
  for (;;) {
    auto it = TheServer().connections.find(proxy);
    if (it == TheServer().connections.end()) return;
    Connection& c = it->second;
    const size_t end = c.buffer.find('\n');
    if (end == std::string::npos) {
      if (c.buffer.size() > kMaxLine + kMaxCommand) return Close(proxy);
      if (c.fd < 0) Disconnected(proxy);
      return;
    }
    const std::string line = c.buffer.substr(0, end);
    if (line.size() < 1 || line.size() > kMaxLine) return Close(proxy);
    const char kind = line[0];
    const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
    if (kind == 'I' && !c.initiated) {
      c.buffer.erase(0, end + 1);
      Initiate(proxy, c, rest);
    } else if (kind == 'E' && c.initiated) {
      char* stop = nullptr;
      const long long length = std::strtoll(rest.c_str(), &stop, 10);
      if (stop == rest.c_str() || length < 0 || static_cast<unsigned long long>(length) > kMaxCommand) return Close(proxy);
      if (c.buffer.size() < end + 1 + static_cast<size_t>(length)) {
        // The rest is still on its way, unless the client is gone.
        if (c.fd < 0) Disconnected(proxy);
        return;
      }
      const std::string text = c.buffer.substr(end + 1, static_cast<size_t>(length));
      c.buffer.erase(0, end + 1 + static_cast<size_t>(length));
      // A client that went away before its command was taken has stopped
      // waiting for the answer (and told its user the command was not
      // done): the command is not carried out behind its back.
      if (c.fd < 0) continue;
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
      std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
      GlobalUnlock(memory);
      c.pending.push_back(memory);
      PostMessage(c.server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(proxy), PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(memory)));
    } else if (kind == 'T' && c.initiated) {
      c.buffer.erase(0, end + 1);
      PostMessage(c.server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(proxy), 0);
    } else {
      return Close(proxy);
    }
  }
}

void Accept() {
  Server& server = TheServer();
  static bool registered = false;
  if (!registered) {
    WNDCLASS wndClass;
    wndClass.lpfnWndProc = &ClientProc;
    wndClass.lpszClassName = kClientClass;
    registered = RegisterClass(&wndClass) != 0;
  }
  // Until a window serves, clients wait in the listener's queue.
  if (server.listener < 0) return;
  const bool serving = server.window != nullptr;
  if (server.accepting) server.accepting->setEnabled(serving);
  if (!serving) return;
  for (;;) {
    const int fd = accept4(server.listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    HWND proxy = CreateWindow(kClientClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!proxy || !IsWindow(server.window)) {
      close(fd);
      if (proxy) DestroyWindow(proxy);
      continue;
    }
    Connection& c = server.connections[proxy];
    c.fd = fd;
    c.server = server.window;
    c.notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(c.notifier.data(), &QSocketNotifier::activated, c.notifier.data(), [proxy] { Read(proxy); });
    Read(proxy);
  }
}

// A client's end of a conversation: connected within the time allowed, or
// -1.
int Connect(const std::string& path, int timeoutMs) {
  sockaddr_un address;
  if (!AddressOf(path, address)) return -1;
  Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.Fd() < 0) return -1;
  // A server whose queue is full keeps a connect waiting this long at most.
  timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(socket.Fd(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  if (connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return -1;
  const int fd = socket.Fd();
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return -1;
  return socket.Take();
}

// Reads one answer line within the time allowed; what follows it stays in
// buffer.
bool ReadLine(int fd, std::string& buffer, std::string& line, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const size_t newline = buffer.find('\n');
    if (newline != std::string::npos) {
      line = buffer.substr(0, newline);
      buffer.erase(0, newline + 1);
      return line.size() <= kMaxLine;
    }
    if (buffer.size() > kMaxLine) return false;
    char chunk[256];
    const ssize_t got = recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
      buffer.append(chunk, static_cast<size_t>(got));
      continue;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
  }
}

}  // namespace

bool Serve(HWND window, const char* service, const char* settingsPath) {
  StopServing();
  const std::string path = SocketPath(service, settingsPath);
  sockaddr_un address;
  if (!AddressOf(path, address) || (window && !IsWindow(window))) return false;
  // The lock decides between programs starting at the same time; whoever
  // holds it may take over a socket that a program which ended left behind.
  const int lock = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return false;
  if (flock(lock, LOCK_EX | LOCK_NB) != 0 || IsServed(service, settingsPath)) {
    close(lock);
    return false;
  }
  Socket listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  unlink(path.c_str());
  // Only the user may connect: the folder is the user's own, and so is the
  // socket.
  if (listener.Fd() < 0 || bind(listener.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(listener.Fd(), kBacklog) != 0) {
    close(lock);
    return false;
  }
  Server& server = TheServer();
  server.lock = lock;
  server.listener = listener.Take();
  server.path = path;
  server.accepting = new QSocketNotifier(server.listener, QSocketNotifier::Read);
  QObject::connect(server.accepting.data(), &QSocketNotifier::activated, server.accepting.data(), [] { Accept(); });
  server.window = window;
  Accept();
  return true;
}

void SetServingWindow(HWND window) {
  Server& server = TheServer();
  if (server.listener < 0 || !IsWindow(window)) return;
  server.window = window;
  Accept();
}

void StopServing() {
  Server& server = TheServer();
  std::vector<HWND> proxies;
  for (const auto& [proxy, c] : server.connections) proxies.push_back(proxy);
  for (HWND proxy : proxies) Close(proxy);
  if (server.listener >= 0) unlink(server.path.c_str());
  Release(server.listener, server.accepting);
  server.path.clear();
  server.window = nullptr;
  if (server.lock >= 0) close(server.lock);
  server.lock = -1;
}

bool IsServed(const char* service, const char* settingsPath) {
  const std::string path = SocketPath(service, settingsPath);
  if (path.empty()) return false;
  Socket socket(Connect(path, 1000));
  if (socket.Fd() < 0) return false;
  // A visit that initiates nothing.
  WriteAll(socket.Fd(), "T\n", 1000);
  return true;
}

bool Execute(const char* service, const char* topic, const char* settingsPath, const std::vector<std::string>& commands,
             int timeoutMs) {
  const std::string path = SocketPath(service, settingsPath);
  if (path.empty() || !service || !topic) return false;
  Socket socket(Connect(path, timeoutMs));
  const int fd = socket.Fd();
  if (fd < 0) return false;
  std::string buffer, line;
  if (!WriteAll(fd, std::string("I ") + service + "\t" + topic + "\n", timeoutMs) ||
      !ReadLine(fd, buffer, line, timeoutMs) || line.rfind("A ", 0) != 0) {
    return false;
  }
  bool all = true;
  for (const std::string& command : commands) {
    if (!WriteAll(fd, "E " + std::to_string(command.size()) + "\n" + command, timeoutMs) ||
        !ReadLine(fd, buffer, line, timeoutMs) || line.rfind("A ", 0) != 0) {
      return false;
    }
    all = all && (std::strtoul(line.c_str() + 2, nullptr, 10) & kDdeAckPositive) != 0;
  }
  WriteAll(fd, "T\n", timeoutMs);
  ReadLine(fd, buffer, line, timeoutMs);  // the server's terminate
  return all;
}

}  // namespace platform::dde
