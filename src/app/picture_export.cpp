/*
 * Writes a canvas as a picture file and runs the save-picture dialog flow: ask for a name, encode
 * by the name's extension, write atomically, report a failure, then offer to open the saved file.
 */
#include "app/picture_export.h"

#include "app/file_writing.h"
#include "platform/dialogs.h"
#include "platform/picture_writing.h"

namespace brelvane::app {

bool write_picture_file(const core::Canvas& canvas, const std::string& path) {
  // An encoding failure returns false before the file is touched; only encoded bytes reach the
  // atomic writer.
  const auto bytes = platform::encode_canvas_for_file(canvas, path);
  return bytes && write_file_atomically(path, *bytes);
}

void save_simulation_picture(const core::Canvas& component_layer, platform::Dialogs& dialogs,
                             const std::function<bool(const std::string&)>& open_file) {
  platform::FileDialogRequest request;
  request.title = "保存模拟图片：";
  request.filter = "图片文件(*.BMP *.bmp);;支持的图象文件(JPG,BMP,GIF)(*.jpg *.bmp *.gif);;所有文件(*.*)";
  request.default_extension = "BMP";
  // A cancelled dialog gives no path, and nothing more happens.
  const auto path = dialogs.save_file(request);
  if (!path) return;
  if (!write_picture_file(component_layer, *path)) {
    dialogs.message("无法保存模拟图片“" + *path + "”，请检查文件名和文件夹是否可写。", "错误：",
                    platform::DialogIcon::Critical);
    return;
  }
  // The question defaults to Yes; the open callback's result is ignored here.
  if (dialogs.question("成功保存模拟图片，是否查看？", "信息：", platform::DefaultButton::Yes) == platform::Answer::Yes)
    open_file(*path);
}

}  // namespace brelvane::app
