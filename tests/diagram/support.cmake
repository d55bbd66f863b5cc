# The recording canvas and the connection check, as a library the diagram tests link.
