#pragma once
// libjack's files in /dev/shm that every JACK server and client on the machine shares, so that
// none removes them as its own: the registry of shared memory, which a server makes and leaves, and
// this user's metadata folder, which a server makes and removes at its exit and a client that
// finds no server makes and leaves.

namespace test_support {

// Made before a test starts its JACK programs, destroyed once they have ended: then removes each of
// those files that was not there before and that no process uses, under JACK's own lock on its
// registry, so that no server or client can take one up meanwhile.
class JackSharedFiles {
 public:
  JackSharedFiles();
  ~JackSharedFiles();
  JackSharedFiles(const JackSharedFiles&) = delete;
  JackSharedFiles& operator=(const JackSharedFiles&) = delete;

 private:
  bool registry_was_there_;
  bool metadata_was_there_;
};

}  // namespace test_support
