#include "listening_ports.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

namespace route_test {

namespace {

std::set<unsigned long> ownSocketInodes() {
  std::set<unsigned long> inodes;
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) return inodes;
  while (dirent* entry = readdir(fds)) {
    char target[PATH_MAX] = {};
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
    if (length <= 0) continue;
    unsigned long inode = 0;
    if (sscanf(target, "socket:[%lu]", &inode) == 1) inodes.insert(inode);
  }
  closedir(fds);
  return inodes;
}

}  // namespace

std::set<int> listeningTcpPorts() {
  const std::set<unsigned long> own = ownSocketInodes();
  std::set<int> ports;
  for (const char* table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
      unsigned long inode = 0;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      if (state != "0A" || own.count(inode) == 0) continue;
      ports.insert(std::stoi(local.substr(local.find(':') + 1), nullptr, 16));
    }
  }
  return ports;
}

int rtspPortAmong(const std::set<int>& ports) {
  for (int port : ports) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval wait{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    bool rtsp = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) == 0) {
      const char request[] = "OPTIONS * RTSP/1.0\r\nCSeq: 1\r\n\r\n";
      if (send(fd, request, sizeof(request) - 1, MSG_NOSIGNAL) > 0) {
        char reply[16] = {};
        rtsp = recv(fd, reply, sizeof(reply) - 1, 0) > 0 && std::string(reply).rfind("RTSP/1.0", 0) == 0;
      }
    }
    close(fd);
    if (rtsp) return port;
  }
  return 0;
}

}  // namespace route_test
