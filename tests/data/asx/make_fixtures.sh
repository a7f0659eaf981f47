#!/bin/bash
# Writes the .asx fixtures of this folder in Shift-JIS (code page 932). Run it from anywhere;
# the results are committed, so tests never need it.
set -euo pipefail
cd "$(dirname "$0")"

sjis() { iconv -f UTF-8 -t CP932; }
crlf() { sed 's/$/\r/'; }
repeat() { printf "%${2}s" '' | tr ' ' "$1"; }

# As a media player saves one: CR LF line ends, full-width text, the header "Name" is the album.
sjis <<'EOF' | crlf > album_crlf.asx
<ASX version = "3.0">
<Param Name = "Artist" Value = "ＡＢＣバンド"/>
<Param Name="Name" Value="アルバム　１２３"/>
<Param Name="Style" Value="Ｊポップ"/>
<Param Name="Genre" Value="not a field"/>

<Entry>
<Param Name="Name" Value="ガッツ！"/>
<Param Name="OriginalIndex" Value="0"/>
</Entry>
<Param Name="Artist" Value="after the first entry"/>
<Entry>
<Param Name="Name" Value="表の歌"/>
<Param Name="OriginalIndex" Value="1"/>
</Entry>
<Entry>
<Param Name="Name" Value="「ソ」ー１"/>
<Param Name="OriginalIndex" Value="2"/>
</Entry>
</ASX>
EOF

sjis <<'EOF' > mixed_case.asx
<ASX>
<PARAM NAME="artist" VALUE="Mixed"/>
<param name="NAME" value="Album"/>
<Param  Name="Style" Value="one space more"/>
<ParamName="Style" Value="one space less"/>
  <Param Name="Style" Value="indented"/>
<Param Name="sTyLe" Value="Rock"/>
<ENTRY>
<param name="name" value="first"/>
<PARAM NAME="ORIGINALINDEX" VALUE="0"/>
</entry>
<eNtRy>
 <Param Name="Name" Value="indented title"/>
<Param Name="OriginalIndex" Value="1"/>
</ENTRY>
EOF

sjis <<'EOF' > indented_entries.asx
<ASX>
<Param Name="Artist" Value="Solo"/>
<Param Name="Name" Value="Album"/>
  <Entry>
<Param Name="Name" Value="Tune A"/>
<Param Name="OriginalIndex" Value="0"/>
  </Entry>
	<Entry>
<Param Name="Name" Value="Tune B"/>
	</Entry>
</ASX>
EOF

sjis <<'EOF' > values.asx
<ASX>
<Param Name="Artist" Value="Say "Hi" &amp; bye"/>
<Param Name=Artist Value="no quotes around the name"/>
<Param Name="Name" Value="A"/>
<Param Name="Name" Value=""/>
<Param Name="Style" Value="" note="x"/>
<Entry>
<Param Name="Name" Value="Title"/>
<Param Name="Name" Value=""/>
<Param Name="OriginalIndex" Value="  +3rd"/>
</Entry>
<Entry>
<Param Name="Name" Value=" spaced "/>
<Param Name="OriginalIndex" Value="none"/>
</Entry>
</ASX>
EOF

# The first line is 255 bytes and then a parameter line of its own; the album ends at the last
# double quote of those 255 bytes. The artist line has no closing quote in its first 255 bytes.
# The title, too, ends at the last double quote of its first 255 bytes.
{
  head='<Param Name="Name" Value="'"$(repeat x 100)"'"'
  printf '<ASX>\n<Param Name="Artist" Value="Short"/>\n'
  printf '%s%s' "$head" "$(repeat - $((255 - ${#head})))"
  printf '<Param Name="Style" Value="Jazz"/>\n'
  printf '<Param Name="Artist" Value="%s"/>\n' "$(repeat y 300)"
  printf '<Entry>\n<Param Name="Name" Value="%s"quoted"%s"/>\n' "$(repeat a 100)" "$(repeat b 200)"
  printf '<Param Name="OriginalIndex" Value="0"/>\n</Entry>\n'
} > long_line.asx

sjis <<'EOF' > out_of_order.asx
<ASX>
<Entry>
<Param Name="Name" Value="zero"/>
<Param Name="OriginalIndex" Value="0"/>
</Entry>
<Entry>
<Param Name="OriginalIndex" Value="2"/>
<Param Name="Name" Value="two"/>
</Entry>
<Entry>
<Param Name="Name" Value="one"/>
<Param Name="OriginalIndex" Value="1"/>
</Entry>
</ASX>
EOF

sjis <<'EOF' > merged.asx
<ASX>
<Entry>
<Param Name="Name" Value="lost"/>
<Param Name="OriginalIndex" Value="0"/>
<Entry>
<Param Name="Name" Value="merged"/>
<Param Name="OriginalIndex" Value="1"/>
</Entry>
<Param Name="Name" Value="between entries"/>
<Entry>
<Param Name="Name" Value="last"/>
<Param Name="OriginalIndex" Value="2"/>
</Entry>
</ASX>
EOF

sjis <<'EOF' > cut_inside.asx
<ASX>
<Entry>
<Param Name="Name" Value="zero"/>
<Param Name="OriginalIndex" Value="0"/>
</Entry>
<Entry>
<Param Name="Name" Value="one"/>
<Param Name="OriginalIndex" Value="1"/>
</Entry>
<Entry>
<Param Name="Name" Value="cut"/>
<Param Name="OriginalIndex" Value="5"/>
EOF

printf '<ASX>\n<Entry>\n<Param Name="Name" Value="only"/>' > cut_first_entry.asx

sjis <<'EOF' > high_index.asx
<ASX>
<Entry>
<Param Name="Name" Value="t28"/>
<Param Name="OriginalIndex" Value="28"/>
</Entry>
<Entry>
<Param Name="Name" Value="t29"/>
<Param Name="OriginalIndex" Value="29"/>
</Entry>
<Entry>
<Param Name="Name" Value="beyond 32 bits"/>
<Param Name="OriginalIndex" Value="99999999999"/>
</Entry>
<Entry>
<Param Name="Name" Value="t98"/>
<Param Name="OriginalIndex" Value="98"/>
</Entry>
</ASX>
EOF

sjis <<'EOF' > negative.asx
<ASX>
<Entry>
<Param Name="Name" Value="no index"/>
</Entry>
<Entry>
<Param Name="Name" Value="minus five"/>
<Param Name="OriginalIndex" Value="-5"/>
</Entry>
</ASX>
EOF

sjis <<'EOF' > no_entries.asx
<ASX>
<Param Name="Artist" Value="Header Only"/>
<Param Name="Style" Value="Ambient"/>
</ASX>
EOF

# A NUL byte ends the line for every rule: the artist ends before the stray quote after it,
# and the album's line loses its closing quote.
printf '<ASX>\n<Param Name="Artist" Value="AB"/>\0"X"\n<Param Name="Name" Value="Al\0bum"/>\n' > nul_byte.asx
