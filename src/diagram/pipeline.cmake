# Netlist, virtual source, the diagram's own shorted-element and bundle rules,
# the reduction loop and the page.
list(APPEND DIAGRAM_SOURCES)
