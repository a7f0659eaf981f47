// The write command's job done by TagLib's own writer, which writes in place (shifting the
// audio where the tag grows), as a reference point for write_command_bench: per file the same
// six frames as ID3v2.3 and an ID3v1 tag, then the mode-1 renames.
//
//   taglib_job ARTIST ALBUM YEAR GENRE FILE:TITLE...

#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 5) return 64;
  const TagLib::String artist(argv[1], TagLib::String::UTF8), album(argv[2], TagLib::String::UTF8);
  const unsigned year = static_cast<unsigned>(std::stoul(argv[3]));
  const TagLib::String genre(argv[4], TagLib::String::UTF8);
  std::vector<std::pair<std::string, std::string>> jobs;
  for (int i = 5; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto colon = arg.rfind(':');
    jobs.emplace_back(arg.substr(0, colon), arg.substr(colon + 1));
  }
  int n = 0;
  for (const auto& [path, title] : jobs) {
    TagLib::MPEG::File file(path.c_str(), false);
    if (!file.isValid()) return 1;
    for (TagLib::Tag* tag : {static_cast<TagLib::Tag*>(file.ID3v2Tag(true)), static_cast<TagLib::Tag*>(file.ID3v1Tag(true))}) {
      tag->setTitle(TagLib::String(title, TagLib::String::UTF8));
      tag->setArtist(artist);
      tag->setAlbum(album);
      tag->setYear(year);
      char comment[16];
      std::snprintf(comment, sizeof comment, "Track%02d", ++n % 100);
      tag->setComment(comment);
      tag->setGenre(genre);
    }
    if (!file.save(TagLib::MPEG::File::ID3v1 | TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers,
                   TagLib::ID3v2::v3))
      return 1;
  }
  for (const auto& [path, title] : jobs) {
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    if (std::rename(path.c_str(), (folder + "(" + argv[1] + ")" + title + ".mp3").c_str()) != 0) return 1;
  }
  return 0;
}
